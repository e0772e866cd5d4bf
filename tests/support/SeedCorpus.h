#pragma once
// The common part of the fuzz seed writers: each gives its sound inputs and
// has them written as seed0, seed1, ... into the folder named on its
// command line.
#include <string>
#include <vector>

int WriteSeedCorpus(int argc, char** argv, const std::vector<std::string>& inputs);
