// The server's replies as the client reads them, one type per keyword, with
// their fields by name. Texts are code page 1254 bytes viewed in the received
// chunk: valid only while the reply is handled.
#pragma once

#include <string_view>

namespace izleme {

// "pong": the answer to the login and the keep-alive.
struct PongReply {};

// "yenimesaj": messages wait on the server.
struct NewMessagesReply {};

// "akimdegerleri": an over-current relay's currents, serial, date and time.
struct RelayValuesReply {
    std::string_view i1, i2, i3, it, serial, date, time;
};

// "reaktifenerji" (a compensation relay's counters) and "tedassycal" (a
// meter's): the active, inductive and capacitive counters at two dates.
struct DateRangeReply {
    enum class Source { Relay, Meter };
    Source source = Source::Relay;
    std::string_view serial, firstDate, lastDate, a1, a2, i1, i2, c1, c2;
};

// "mesajvar": one waiting message.
struct MessageReply {
    std::string_view heading, body;
};

// "Hattayok": the device with this serial is not on line.
struct NotOnLineReply {
    std::string_view serial;
};

// "sayacal": the readout of one meter message.
struct MeterReadoutReply {
    std::string_view text;
};

// "Sycdegerleri": the active, inductive and capacitive values before the last reset.
struct PreResetReply {
    std::string_view active, inductive, capacitive;
};

// "cihazenerji": a device record of the group's device with this serial.
struct DeviceRecordReply {
    std::string_view serial, group, record;
};

// "cihazlar": one entry of the operator's device list.
struct DeviceEntryReply {
    std::string_view group, model, name, serial;
};

}  // namespace izleme
