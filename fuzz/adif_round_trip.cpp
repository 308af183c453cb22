// CREATE ADIF over member files as an editor or an older folder may leave them, read back through the
// ADIF reader: every band date of every member comes back as one contact, against a plain walk of the
// member lines written here.
//
// The input: a flags byte (1 blank lines added past the 20000 a member file may hold, 128 up to exactly
// 20000; bits 2-64 pick the member file), then the member file.
#include "Check.h"
#include "PlainFiles.h"

#include "store/Date.h"
#include "store/FileError.h"
#include "import/AdifLog.h"
#include "import/AdifWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace zelk;

namespace {

constexpr std::array<const char*, 12> Bands = {"160M", "80M", "40M", "30M", "20M", "17M",
                                               "15M",  "12M", "10M", "60M", "6M",  "2M"};

std::string Tag(const std::string& name, const std::string& value)
{
    return "<" + name + ":" + std::to_string(value.size()) + ">" + value;
}

std::string Field(const std::string& line, std::size_t col, std::size_t width)
{
    return fuzz::PlainTrim(fuzz::PlainCol(line, col, width));
}

struct Contact {
    std::string call, band, date;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const bool pastLimit = data[0] & 1;
    const int fileNo = 1 + ((data[0] >> 1) & 63) % 5;
    static const std::string folder = fuzz::ScratchSubfolder("adif_round_trip");
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (pastLimit) bytes = fuzz::PlainPastLimit(bytes);
    else if (data[0] & 128) bytes = fuzz::PlainAtLimit(bytes);
    const std::string memberPath = folder + "/" + fuzz::PlainMemberName(fileNo);
    const std::string adiPath = folder + "/QXVuroduz_ZELKDB" + std::to_string(fileNo) + ".ADI";
    fuzz::WritePlain(memberPath, bytes);
    fuzz::WritePlain(adiPath, "EARLIER\r\n");
    const std::vector<std::string> lines = fuzz::PlainLines(bytes);

    long long records = -1;
    try {
        records = WriteAdifFile(folder, fileNo, Date{2024, 6, 15});
    } catch (const FileError& e) {
        // Only a member file past the limit is refused, by name, and the ADI file stays as it was.
        FUZZ_REQUIRE(lines.size() > 20000);
        FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines && e.path() == memberPath);
        FUZZ_REQUIRE(fuzz::PlainRead(adiPath) == "EARLIER\r\n");
        return 0;
    }
    FUZZ_REQUIRE(lines.size() <= 20000);

    // The plain walk: a record for each band date of each line, in line and band order.
    std::string want = "ADIF From QX Vuroduz Data-Base files\r\nFile: QXVuroduz_ZELKDB" + std::to_string(fileNo) +
                       ".ADI\r\nCreated on: 06-15-2024\r\n<EOH>\r\n";
    std::vector<Contact> contacts;
    for (const std::string& line : lines) {
        if (line.size() < 62) continue;  // no band column: no contact (the limit's blank lines go quickly)
        const std::string member = Tag("CALL", Field(line, 1, 11)) + Tag("NAME", Field(line, 18, 10)) +
                                   Tag("QTH", Field(line, 28, 24)) + Tag("STATE", Field(line, 52, 10)) +
                                   Tag("ZELK_NR", Field(line, 12, 6)) + "<EOR>\r\n";
        for (std::size_t b = 0; b < 12; ++b) {
            const std::string mmddyy = fuzz::PlainCol(line, 62 + 6 * b, 6);
            if (fuzz::PlainTrim(mmddyy).empty()) continue;
            const std::string yyyymmdd = "20" + mmddyy.substr(4, 2) + mmddyy.substr(0, 4);
            want += Tag("BAND", Bands[b]) + "<MODE:2>CW<QSO_Date:8>" + yyyymmdd +
                    "<TIME_ON:4>0000<RST_SENT:3>599<RST_RCVD:3>599" + member;
            contacts.push_back({fuzz::PlainTrim(fuzz::PlainUpper(Field(line, 1, 11))), Bands[b],
                                fuzz::PlainDigits(yyyymmdd) ? yyyymmdd : ""});
        }
    }
    want += "<EOF>\r\n";
    const auto written = fuzz::PlainRead(adiPath);
    FUZZ_REQUIRE(written == want);
    FUZZ_REQUIRE(records == static_cast<long long>(contacts.size()));

    // Read back, the file gives every contact: call, band, CW and the date (when it is eight digits).
    const std::vector<AdifRecord> back = ReadAdifRecords(*written);
    FUZZ_REQUIRE(back.size() == contacts.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        FUZZ_REQUIRE(back[i].call == contacts[i].call);
        FUZZ_REQUIRE(back[i].band == contacts[i].band && AdifBandOf(back[i]) == contacts[i].band);
        FUZZ_REQUIRE(back[i].mode == "CW" && back[i].freq.empty());
        FUZZ_REQUIRE(back[i].date == contacts[i].date);
    }
    return 0;
}
