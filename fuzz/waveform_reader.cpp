// Waveform reader over arbitrary reply texts, against a plain reading of the
// "$" fields done here: "$199$239" shortened to "$3", the three leading fields
// dropped, then every field closed by "$" (while more than one character is
// left) is a sample, its byte value 128..255 standing for -128..-1. A field
// that is no byte value breaks the reply there: the samples before it are
// read, and the reply is marked broken. What the buffers take, and the
// analysis and figures the page shows of them, stay in their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "control/core/HarmonicAnalysis.h"
#include "control/core/Waveform.h"

namespace {

struct PlainRead {
    std::vector<int> samples;
    bool broken = false;
};

// A field as a byte value: leading blanks, an optional sign, decimal digits
// and nothing else, with a value from 0 to 255.
bool byteValue(std::string_view field, int& value) {
    std::size_t i = 0;
    while (i < field.size() && static_cast<unsigned char>(field[i]) <= 0x20) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    if (i == field.size()) return false;
    long n = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        if (n < 1000) n = n * 10 + (field[i] - '0');  // anything above 255 is as bad as 1000
    }
    if (negative) n = -n;
    if (n < 0 || n > 255) return false;
    value = static_cast<int>(n);
    return true;
}

PlainRead plainRead(std::string_view text) {
    std::string work;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 8) == "$199$239") {
            work += "$3";
            i += 8;
        } else {
            work += text[i++];
        }
    }
    std::size_t at = 0;
    for (int skip = 0; skip < 3; ++skip) {
        const std::size_t d = work.find('$', at);
        if (d != std::string::npos) at = d + 1;
    }
    PlainRead out;
    while (work.size() - at > 1) {
        const std::size_t d = work.find('$', at);
        if (d == std::string::npos) break;
        int n = 0;
        if (!byteValue(std::string_view(work).substr(at, d - at), n)) {
            out.broken = true;
            break;
        }
        out.samples.push_back(n >= 128 ? n - 256 : n);
        at = d + 1;
    }
    return out;
}

bool selfCheck() {
    const PlainRead a = plainRead("1$3$4$0$127$128$255$12$34$\xF4\xF4\xF4");
    const PlainRead b = plainRead("1$3$4$10$199$239$20$");
    const PlainRead c = plainRead("1$3$4$5$x$6$");
    return a.samples == std::vector<int>{0, 127, -128, -1, 12, 34} && !a.broken &&
           b.samples == std::vector<int>{10, 3, 20} && c.samples == std::vector<int>{5} && c.broken &&
           plainRead("1$3$4$5$").samples == std::vector<int>{5} && plainRead("1$3$4$5$7").samples.size() == 1 &&
           plainRead("1$3$4$256$").broken && plainRead("1$3$4$$$").broken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool plainReadingHolds = selfCheck();
    if (!plainReadingHolds) std::abort();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const izleme::WaveformRead read = izleme::readWaveform(text);
    const PlainRead plain = plainRead(text);
    if (read.samples != plain.samples || read.broken != plain.broken) std::abort();

    // Samples 0..63 are the voltage, 64..127 the current, then the two check
    // bytes; later samples and unreached positions are left as they were.
    izleme::SampleBuffers buffers;
    if (!read.broken) buffers.store(read.samples);
    for (std::size_t j = 0; j < 66; ++j) {
        const std::size_t v = j, c = 64 + j;
        const bool voltageSample = j < 64 && !plain.broken && v < plain.samples.size();
        const bool currentSample = !plain.broken && c < plain.samples.size();
        if (buffers.voltage[j] != (voltageSample ? plain.samples[v] : 0)) std::abort();
        if (buffers.current[j] != (currentSample ? plain.samples[c] : 0)) std::abort();
    }

    const izleme::Magnitudes m = izleme::harmonicMagnitudes(std::span<const double, 64>(buffers.voltage.data(), 64));
    for (double v : m)
        if (!std::isfinite(v) || v < 0 || v > 256.0) std::abort();
    const izleme::HarmonicList list = izleme::harmonicList(m, ',');
    for (int order = 1; order <= izleme::kHarmonicOrders; ++order) {
        const izleme::Bar bar =
            izleme::barRect(order, list.values[static_cast<std::size_t>(order - 1)], list.values[0], 171);
        if (bar.top < 0 || bar.top > bar.bottom) std::abort();
    }
    (void)izleme::thdText(izleme::thdPercent(list.values), ',');
    return 0;
}
