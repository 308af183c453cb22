// A member file as any editor or copy may leave it: its line table and every field of every line.
#include "Check.h"

#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/MemberSearch.h"
#include "db/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace zelk;

namespace {

constexpr Field Fields[] = {member::Call,      member::Number,       member::Name,       member::Qth,
                            member::State,     member::Bands,        member::Age,        member::Notes,
                            member::ValdorianDate, member::DessaneDate, member::JoinDate, member::DessaneX8Date,
                            member::HalvernDate};

void CheckFields(const std::vector<std::string>& lines)
{
    // The first lines are enough: each line's fields are read alone, and a run stays fast.
    for (std::size_t i = 0; i < lines.size() && i < 256; ++i) {
        const std::string& line = lines[i];
        for (Field f : Fields) {
            std::string value = Get(line, f);
            FUZZ_REQUIRE(value.size() == f.width);
            // Columns past the line's end read as blanks, the others as they stand.
            std::string expected = line.size() >= f.col ? line.substr(f.col - 1, f.width) : std::string();
            expected.resize(f.width, ' ');
            FUZZ_REQUIRE(value == expected);
            std::string trimmed = GetTrim(line, f);
            FUZZ_REQUIRE(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '));
            // Putting a field's own value back changes nothing but the blank padding of a short line.
            std::string copy = line;
            Put(copy, f, value);
            FUZZ_REQUIRE(copy.compare(0, line.size(), line) == 0);
            FUZZ_REQUIRE(copy.size() == std::max(line.size(), f.col + f.width - 1));
            FUZZ_REQUIRE(Get(copy, f) == value);
        }
        for (int band = 0; band < BandCount; ++band) FUZZ_REQUIRE(ShowBandDate(Get(line, BandField(band))).size() == 8);

        std::string call = Get(line, member::Call);
        int fileNo = MemberFileNumber(call);
        FUZZ_REQUIRE(fileNo >= 1 && fileNo <= 5);
        FUZZ_REQUIRE(MemberFileName(fileNo) == "ZELKDB" + std::to_string(fileNo) + ".TXT");
        std::string key = CallKey(call);
        FUZZ_REQUIRE(key.size() == 11 && CallKey(key) == key);
        // A line whose columns 1-11 are already a search key is found, at its place or before.
        if (key == call && i < 64) {  // (a search of every line would make the run quadratic)
            int found = FindMemberLine(lines, call);
            FUZZ_REQUIRE(found >= 1 && static_cast<std::size_t>(found) <= i + 1);
        }
        std::string number = Get(line, member::Number);
        FUZZ_REQUIRE(BareNumber(number).size() <= Trim(number).size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string& folder = fuzz::ScratchFolder();
    const std::string path = JoinPath(folder, MemberFileName(1));
    const std::string copyPath = JoinPath(folder, "COPY.TXT");
    fuzz::WritePlain(path, text);

    // Split as the parts of a read arrive, the lines are the same as split whole, and a limit stops both
    // at the same line.
    {
        std::vector<std::string_view> whole;
        FUZZ_REQUIRE(SplitLineViews(text, LineEnds::Program, whole));
        const std::size_t part = size > 0 ? 1 + data[0] % 97 : 1;
        LineSplitter splitter;
        std::vector<LineSpan> parts;
        for (std::size_t have = std::min(part, size);; have = std::min(have + part, size)) {
            FUZZ_REQUIRE(splitter.Feed(text.data(), have, have == size, parts));
            if (have == size) break;
        }
        FUZZ_REQUIRE(parts.size() == whole.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
            FUZZ_REQUIRE(text.substr(parts[i].offset, parts[i].length) == whole[i] &&
                         text.data() + parts[i].offset == whole[i].data());
        if (!whole.empty()) {
            std::vector<std::string_view> cut;
            FUZZ_REQUIRE(!SplitLineViews(text, LineEnds::Program, cut, whole.size() - 1));
            FUZZ_REQUIRE(std::equal(cut.begin(), cut.end(), whole.begin()));
        }
    }

    for (LineEnds ends : {LineEnds::Program, LineEnds::Outside}) {
        const std::vector<std::string> lines = SplitLines(text, ends);
        std::size_t bytes = 0;
        for (const std::string& line : lines) {
            FUZZ_REQUIRE(line.find('\r') == std::string::npos);
            if (ends == LineEnds::Outside) FUZZ_REQUIRE(line.find('\n') == std::string::npos);
            bytes += line.size();
        }
        FUZZ_REQUIRE(bytes <= text.size());
        FUZZ_REQUIRE(lines.empty() == text.empty());
        FUZZ_REQUIRE(SplitLines(JoinCrLf(lines), ends) == lines);

        // The file reads as its text splits; past the line limit it is refused, never cut.
        try {
            std::vector<std::string> read = ReadTextLines(path, ends);
            FUZZ_REQUIRE(read == lines);
            FUZZ_REQUIRE(read.size() <= MaxLines);
        } catch (const FileError& e) {
            FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines);
            FUZZ_REQUIRE(lines.size() > MaxLines);
            continue;
        }
        // Written back and read again: the same lines.
        WriteTextLines(copyPath, lines);
        FUZZ_REQUIRE(ReadTextLines(copyPath, ends) == lines);
        CheckFields(lines);
    }

    // Every scan sees the file's lines, in order, and refuses what a read refuses.
    std::optional<std::vector<std::string>> expected;
    try {
        expected = ReadTextLinesOrEmpty(path);
    } catch (const FileError& e) {
        FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines);
    }
    std::vector<std::string> visited;
    bool scanned = true;
    try {
        ForEachMemberLine(folder, [&](const std::string& line) {
            visited.push_back(line);
            return true;
        });
    } catch (const FileError& e) {
        FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines);
        scanned = false;
    }
    FUZZ_REQUIRE(scanned == expected.has_value());
    if (expected) FUZZ_REQUIRE(visited == *expected);
    return 0;
}
