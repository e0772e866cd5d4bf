// Seeds of fuzz_setupc_pe_version: a PE32 and a PE32+ image, each with a
// version resource.
#include "SeedCorpus.h"
#include "pe_image.h"

int main(int argc, char** argv) {
    testfiles::PeImage pe32, pe32Plus;
    pe32Plus.Magic = 0x20B;
    return WriteSeedCorpus(argc, argv, {pe32.Build(0x00010002, 0x00030004), pe32Plus.Build(0x00050006, 0x00070008)});
}
