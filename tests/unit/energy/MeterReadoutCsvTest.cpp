// The export of the meter readout: the indexes in full, as numbers, and the
// readout line by line as received.
#include <gtest/gtest.h>

#include <vector>

#include "energy/core/MeterReadout.h"
#include "energy/core/MeterReadoutCsv.h"
#include "tests/support/CsvReadBack.h"
#include "toolkit/core/Csv.h"

namespace izleme::meter {
namespace {

const std::string kReadout =
    "/ZDN5ZDN100\r\n0.0.0(14001)\r\n21.8.0(000111.111*kWh)\r\n1.8.0(012345.678*kWh)\r\n"
    "1.8.1(006000.100*kWh)\r\n1.8.2(004000.200*kWh)\r\n1.8.3(002345.378*kWh)\r\n5.8.0(000321.000*kvarh)\r\n"
    "8.8.0(000123.500*kvarh)\r\n!\r\n";

TEST(MeterIndexField, CutsTheWholeValueWhereTheDisplayShowsNineCharacters) {
    struct Case {
        std::string readout;
        std::string code;
        char separator;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {kReadout, "1.8.0(", ',', "012345,678"},
        {kReadout, "1.8.0(", '.', "012345.678"},
        {kReadout, "8.8.0(", ',', "000123,500"},
        {"1.8.0(1234567.1234)", "1.8.0(", ',', "1234567,1234"},  // ")" ends it without a unit
        {"1.8.0(42*kWh)", "1.8.0(", ',', "42"},                  // no decimals
        {"21.8.0(5*kWh)", "1.8.0(", ',', ""},                    // only inside another code: did not occur
        {"", "1.8.0(", ',', ""},
        {"1.8.0()", "1.8.0(", ',', ""},                   // occurred, empty
        {"1.8.0(12.3.4*kWh)", "1.8.0(", ',', "12.3.4"},   // not a number: as it is
        {"1.8.0(HATA\xDD)", "1.8.0(", ',', "HATAİ"},      // code page 1254 text in UTF-8
        {"1.8.0(0012.5", "1.8.0(", ',', "0012,5"},        // cut off by the end of the text
        {"1.8.0(7.5\r\n1.8.1(1)", "1.8.0(", '.', "7.5"},  // a line end ends it too
    };
    for (const Case& c : cases) EXPECT_EQ(indexField(c.readout, c.code, c.separator), c.expected) << c.readout;
}

TEST(MeterReadoutCsvTable, IndexesWithUnitsThenTheReadoutLineByLine) {
    const std::vector<std::string> text = test::writtenLines(meterReadoutCsvTable(kReadout, ','));
    const std::vector<std::string> expected = {
        "Aktif 1.8.0 (kWh);İndüktif 5.8.0 (kVArLh);Kapasitif 8.8.0 (kVArCh);T1 1.8.1 (kWh);T2 1.8.2 (kWh);T3 1.8.3 "
        "(kWh)",
        "012345,678;000321,000;000123,500;006000,100;004000,200;002345,378",
        "",
        "Okunan Veriler",
        "/ZDN5ZDN100",
        "0.0.0(14001)",
        "21.8.0(000111.111*kWh)",
        "1.8.0(012345.678*kWh)",
        "1.8.1(006000.100*kWh)",
        "1.8.2(004000.200*kWh)",
        "1.8.3(002345.378*kWh)",
        "5.8.0(000321.000*kvarh)",
        "8.8.0(000123.500*kvarh)",
        "!",
    };
    EXPECT_EQ(text, expected);
    // The numbers read back as the meter sent them.
    const std::vector<std::string> values = parseCsvLine(text[1]);
    const double sent[] = {12345.678, 321.0, 123.5, 6000.1, 4000.2, 2345.378};
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_DOUBLE_EQ(*parseCsvNumber(values[i], ','), sent[i]);
}

TEST(MeterReadoutCsvTable, LinesOfEveryEndingAndFieldsThatNeedQuotes) {
    // A lone CR, a lone LF, an empty line, a ";" and a quote in the text, no final line end.
    const std::string readout = "a;b\rc\"d\n\n1.8.1(5)";
    const std::vector<std::string> text = test::writtenLines(meterReadoutCsvTable(readout, '.'));
    ASSERT_EQ(text.size(), 8u);
    EXPECT_EQ(text[1], ";;;5;;") << "indexes that did not occur are empty, never zero";
    EXPECT_EQ(text[4], "\"a;b\"");
    EXPECT_EQ(text[5], "\"c\"\"d\"");
    EXPECT_EQ(text[6], "");
    EXPECT_EQ(text[7], "1.8.1(5)");
    EXPECT_EQ(parseCsvLine(text[5]), std::vector<std::string>{"c\"d"});
}

TEST(MeterReadoutCsvTable, NothingReceivedIsTheHeaderWithAnEmptyRow) {
    EXPECT_EQ(test::writtenLines(meterReadoutCsvTable("", ',')).size(), 4u);
    EXPECT_EQ(test::writtenLines(meterReadoutCsvTable("", ','))[1], ";;;;;");
}

}  // namespace
}  // namespace izleme::meter
