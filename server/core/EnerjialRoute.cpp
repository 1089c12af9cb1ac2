/*
 * Keeps one row per request kind as a compact constexpr literal and turns the rows, on first use,
 * into a static array of EnerjialRoute whose texts are in code page 1254. Every lookup scans that
 * array in table order: by wire name, by RequestKind, or by wire name narrowed to the rows whose
 * "enerjial" reply is read. The array is a function-local static that lives for the whole program,
 * so the pointers, references and span handed out stay valid.
 */
#include "server/core/EnerjialRoute.h"

#include <array>

#include "server/core/Keywords.h"
#include "toolkit/core/Cp1254.h"

namespace izleme {
namespace {

// Texts are written in UTF-8 here and held in code page 1254, as they travel
// and display.
std::string text(std::string_view utf8) { return cp1254::fromUtf8(utf8).value_or(std::string()); }

// Compile-time form of one route, field for field in the order table() copies them into
// EnerjialRoute; views into string literals let the array stay constexpr.
struct Row {
    RequestKind id;
    std::string_view kind;
    std::string_view keyword;
    // -1 in the harmonic and date-range rows leaves the register cursor where it stands.
    int cursor;
    bool row1;
    std::string_view status;
    std::string_view heading;
    std::string_view requestLine;
    bool clearsStatus;
    EnerjialTarget target;
    bool memo;
    // 1 to 3 only in the three Waveform rows, 0 in every other row.
    int phase;
};

// Shared by the three harmonic rows, whose status and heading are therefore the same for every
// phase.
constexpr std::string_view kHarmonicStatus = " Seri Nolu Cihazın harmonik değerleri alınıyor. ";
constexpr std::string_view kHarmonicHeading = " nolu cihaz harmonik verileri";

// Each wire name and each RequestKind appears in exactly one row, so every lookup finds at most
// one match and table order matters only to dataRequests().
constexpr std::array<Row, 11> kRows = {{
    {RequestKind::InstantValues, "anideger", kw::enertum, 0, true, " Seri Nolu Cihazın ölçüm değerleri alınıyor. ", " Nolu Cihaz Verileri",
     "Lütfen bekleyin...", true, EnerjialTarget::RegisterParser, true, 0},
    {RequestKind::Consumption, "tuketim", kw::enerharcanan, 70, true, " Seri Nolu Cihazın tüketim değerleri alınıyor. ",
     " Nolu Cihaz Tüketim Verileri", "Tüketim verileri istendi.Lütfen bekleyin...", true,
     EnerjialTarget::RegisterParser, true, 0},
    {RequestKind::Settings, "sabitler", kw::tavrsabitiste, 166, true, " Seri Nolu Cihazın sabit değerleri alınıyor. ",
     " Nolu Cihaz Sabit Verileri", "Sabit değerler istendi.Lütfen bekleyin...", true, EnerjialTarget::RegisterParser,
     false, 0},
    {RequestKind::StageStates, "kondasatordurum", kw::kondasatordurum, 66, false, " Seri Nolu Cihazın kondansatör durumları alınıyor.",
     " nolu cihaz kondansatör bilgileri", "Lütfen bekleyin...", false, EnerjialTarget::RegisterParser, false, 0},
    {RequestKind::StagePowers, "kondasatorgucdurum", kw::kondasatorgucdurum, 192, false, " Seri Nolu Cihazın kondansatör Güçleri alınıyor.",
     " nolu cihaz kondansatör Güç bilgileri", "Kondansatör durumları istendi.Lütfen bekleyin...", true,
     EnerjialTarget::RegisterParser, false, 0},
    {RequestKind::HarmonicsPhase1, "harmonikb", kw::harmonikbir, -1, false, kHarmonicStatus, kHarmonicHeading,
     "Faz1 harmonik değerleri istendi.Lütfen bekleyin...", true, EnerjialTarget::Waveform, false, 1},
    {RequestKind::HarmonicsPhase2, "harmoniki", kw::harmonikiki, -1, false, kHarmonicStatus, kHarmonicHeading,
     "Faz2 harmonik değerleri istendi.Lütfen bekleyin...", true, EnerjialTarget::Waveform, false, 2},
    {RequestKind::HarmonicsPhase3, "harmoniku", kw::harmonikuc, -1, false, kHarmonicStatus, kHarmonicHeading,
     "Faz3 harmonik değerleri istendi.Lütfen bekleyin...", true, EnerjialTarget::Waveform, false, 3},
    // A meter reading: its reply is "sayacal"; an "enerjial" under this kind is not read.
    {RequestKind::MeterReading, "sayac", kw::sayac, 0, false, "", "", "Sayaç okuma isteği gönderildi.Lütfen bekleyin...", true,
     EnerjialTarget::None, false, 0},
    // Counters at two dates (the extra fields): answered by a reply that
    // names the serial and the dates, "reaktifenerji" and "tedassycal".
    {RequestKind::RelayDateRange, "reaktifener", kw::reaktifener, -1, false, "", "", "Lütfen bekleyin...", false,
     EnerjialTarget::DateRange, false, 0},
    {RequestKind::MeterDateRange, "sycreaktfener", kw::sycreaktfener, -1, false, "", "", "Lütfen bekleyin...", false,
     EnerjialTarget::DateRange, false, 0},
}};

const std::array<EnerjialRoute, kRows.size()>& table() {
    // Built once by the lambda on the first call; C++ runs a function-local static's initializer
    // only once, even when first calls race.
    static const std::array<EnerjialRoute, kRows.size()> routes = [] {
        std::array<EnerjialRoute, kRows.size()> out;
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            const Row& r = kRows[i];
            EnerjialRoute& e = out[i];
            e.id = r.id;
            e.kind = std::string(r.kind);
            e.requestKeyword = std::string(r.keyword);
            e.cursor = r.cursor;
            e.setDeviceRow1 = r.row1;
            // A text that cannot be written in code page 1254 becomes an empty string here instead
            // of stopping the build of the table.
            e.statusText = text(r.status);
            e.headingText = text(r.heading);
            e.requestLine = text(r.requestLine);
            e.clearsStatusLine = r.clearsStatus;
            e.target = r.target;
            e.showInMemo1 = r.memo;
            e.phase = r.phase;
        }
        return out;
    }();
    return routes;
}

}  // namespace

// Exact byte comparison over all rows: "sayac" and the date-range kinds are found, while a name
// cased differently, one with blanks, or the empty kind gives nullptr.
const EnerjialRoute* findDataRequest(std::string_view kind) {
    for (const auto& r : table()) {
        if (r.kind == kind) return &r;
    }
    return nullptr;
}

const EnerjialRoute& dataRequest(RequestKind kind) {
    for (const auto& r : table()) {
        if (r.id == kind) return r;
    }
    return table().front();  // every kind has its row: the table test holds it
}

// The static array converts to a span over all eleven rows, valid for the program's life.
std::span<const EnerjialRoute> dataRequests() { return table(); }

// Narrows findDataRequest to the RegisterParser and Waveform targets, so the meter reading (None)
// and the two DateRange kinds give nullptr and "enerjial" is read under eight kinds only.
const EnerjialRoute* findEnerjialRoute(std::string_view pendingKind) {
    const EnerjialRoute* r = findDataRequest(pendingKind);
    return r != nullptr && (r->target == EnerjialTarget::RegisterParser || r->target == EnerjialTarget::Waveform)
               ? r
               : nullptr;
}

}  // namespace izleme
