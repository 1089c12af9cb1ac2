// The data-request table: for each request kind, the request that asks for
// register data (keyword, register cursor, request line) and how its
// "enerjial" reply is handled (device row, status text, heading). The kinds'
// wire names (the pending request kind, e.g. "anideger") are written here only.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace izleme {

enum class RequestKind {
    InstantValues,     // "anideger"
    Consumption,       // "tuketim"
    Settings,          // "sabitler"
    StageStates,       // "kondasatordurum"
    StagePowers,       // "kondasatorgucdurum"
    HarmonicsPhase1,   // "harmonikb"
    HarmonicsPhase2,   // "harmoniki"
    HarmonicsPhase3,   // "harmoniku"
    MeterReading,      // "sayac": its reply is "sayacal", not "enerjial"
    RelayDateRange,    // "reaktifener": its reply is "reaktifenerji", naming serial and dates
    MeterDateRange,    // "sycreaktfener": its reply is "tedassycal", naming serial and dates
};

enum class EnerjialTarget {
    RegisterParser,  // the register reply parser stores the registers
    Waveform,        // the waveform reader of one phase, then its analysis
    None,            // an "enerjial" reply is not read under this kind
    DateRange,       // neither: the reply names its serial and its two dates
};

struct EnerjialRoute {
    RequestKind id = RequestKind::InstantValues;
    std::string kind;              // pending request kind, e.g. "anideger"
    std::string requestKeyword;    // the request that asks for the data, e.g. "enertum"
    int cursor = -1;               // register cursor the request sets; -1: left as it is
    bool setDeviceRow1 = false;    // register table device row := 1 first
    std::string statusText;        // status line: active serial + this (code page 1254)
    std::string headingText;       // `Label2`: active serial + this (code page 1254)
    std::string requestLine;       // request line once the request went out (code page 1254)
    bool clearsStatusLine = true;  // the request empties the status line
    EnerjialTarget target = EnerjialTarget::RegisterParser;
    bool showInMemo1 = false;  // register text also shown in `Memo1`
    int phase = 0;             // Waveform: 1..3, image `Image<phase>` and the
                               // analysis `Button<phase+1>Click`; 0 otherwise
};

// The route of a pending request kind, or nullptr when "enerjial" does
// nothing under that kind (the empty kind, "sayac", anything unknown).
const EnerjialRoute* findEnerjialRoute(std::string_view pendingKind);

// The row of a data request kind by its wire name, "sayac" included; nullptr
// for an unknown kind.
const EnerjialRoute* findDataRequest(std::string_view kind);

// The row of a request kind.
const EnerjialRoute& dataRequest(RequestKind kind);

// Every row, in table order.
std::span<const EnerjialRoute> dataRequests();

}  // namespace izleme
