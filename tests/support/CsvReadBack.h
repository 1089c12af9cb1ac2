// A CSV text as the program wrote it, read back line by line for the tests:
// every line must end with CRLF, as every writer of the program ends them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/Csv.h"

namespace izleme::test {

// The lines, each without its CRLF.
inline std::vector<std::string> writtenLines(const std::string& text) {
    EXPECT_TRUE(text.ends_with("\r\n")) << "a line without CRLF";
    std::vector<std::string> out;
    for (std::string_view line : csvLines(text)) out.emplace_back(line);
    return out;
}

// The lines, each split into its fields.
inline std::vector<std::vector<std::string>> writtenRows(const std::string& text) {
    EXPECT_TRUE(text.ends_with("\r\n")) << "a line without CRLF";
    std::vector<std::vector<std::string>> out;
    for (std::string_view line : csvLines(text)) out.push_back(parseCsvLine(line));
    return out;
}

}  // namespace izleme::test
