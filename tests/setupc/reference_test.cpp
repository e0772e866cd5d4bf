// The description language's reference against the words the compiler and
// setup know: a key, a flag or a constant cannot go undocumented, nor can
// the reference keep one that is gone.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "ConstantNames.h"
#include "model.h"

#ifdef SETUPC_REFERENCE

namespace {

using Words = std::set<std::string>;

// The `words` in the first cell of each table row, by the "## " section
// they stand in.
std::map<std::string, Words> FirstCellWordsBySection(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::map<std::string, Words> sections;
    std::string section, line;
    while (std::getline(in, line)) {
        if (line.compare(0, 3, "## ") == 0) section = line.substr(3);
        if (line.empty() || line[0] != '|') continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (size_t open = cell.find('`'); open != std::string::npos;) {
            const size_t close = cell.find('`', open + 1);
            if (close == std::string::npos) break;
            sections[section].insert(cell.substr(open + 1, close - open - 1));
            open = cell.find('`', close + 1);
        }
    }
    return sections;
}

std::map<std::string, Words> Reference() { return FirstCellWordsBySection(SETUPC_REFERENCE); }

}  // namespace

TEST(Reference, EveryBlockWithItsKeysAndTheirNames) {
    std::map<std::string, Words> known;
    for (const setupc::KeyWords& w : setupc::DescriptionVocabulary()) {
        Words& words = known["Block `" + w.Block + "`"];
        words.insert(w.Key);
        words.insert(w.Names.begin(), w.Names.end());
    }
    std::map<std::string, Words> documented;
    for (const auto& section : Reference())
        if (section.first.compare(0, 6, "Block ") == 0) documented.insert(section);
    EXPECT_EQ(documented, known);
}

TEST(Reference, EveryConstant) {
    Words known = {"{%NAME}"};
    for (int i = 0; i < ConstantNameCount; ++i)
        known.insert("{" + std::string(ConstantNames[i].Name) + "}");
    EXPECT_EQ(Reference()["Constants"], known);
}

#endif
