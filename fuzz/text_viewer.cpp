// The files the text viewer and the help page show: any file the operator picks, and ZELKHELP.TXT as an
// editor may leave it (under any letter case of its name), against a plain line split written here.
//
// The input: a flags byte (1 no file, 2 blank lines added past the 20000 lines the viewer lists, 8 up to
// exactly 20000, 4 the help file named in small letters), then the file. The two long forms need the
// seal as well (Check.h).
#include "Check.h"
#include "PlainFiles.h"

#include "store/TextFiles.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace zelk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool longForm = (data[0] & (2 | 8)) && fuzz::Sealed(input);
    if (longForm) input.remove_suffix(1);
    const bool missing = data[0] & 1, pastLimit = longForm && (data[0] & 2), small = data[0] & 4;
    static const std::string folder = fuzz::ScratchSubfolder("text_viewer");
    const std::string viewed = folder + "/REPORT.TXT";
    for (const char* n : {"REPORT.TXT", "ZELKHELP.TXT", "zelkhelp.txt"}) fuzz::PlainRemove(folder + "/" + n);
    std::string bytes(input.substr(1));
    if (pastLimit) bytes = fuzz::PlainPastLimit(bytes);
    else if (longForm) bytes = fuzz::PlainAtLimit(bytes);
    if (!missing) {
        fuzz::WritePlain(viewed, bytes);
        fuzz::WritePlain(folder + (small ? "/zelkhelp.txt" : "/ZELKHELP.TXT"), bytes);
    }
    const std::vector<std::string> lines = fuzz::PlainLines(bytes);

    // The viewer lists every line, or nothing for a file past 20000 lines; a missing file it names.
    const ViewerText view = ReadViewerText(viewed);
    FUZZ_REQUIRE(view.missing == missing);
    if (missing || lines.size() > 20000) FUZZ_REQUIRE(view.lines.empty());
    else FUZZ_REQUIRE(view.lines == lines);

    // The help page shows the first 600 lines of a file of any length.
    const HelpText help = ReadHelpText(folder);
    FUZZ_REQUIRE(help.found == !missing);
    if (missing) {
        FUZZ_REQUIRE(help.lines.empty() && help.problem == "File not found: " + folder + "/ZELKHELP.TXT");
    } else {
        FUZZ_REQUIRE(help.problem.empty());
        FUZZ_REQUIRE(help.lines.size() == std::min<std::size_t>(lines.size(), 600));
        for (std::size_t i = 0; i < help.lines.size(); ++i) FUZZ_REQUIRE(help.lines[i] == lines[i]);
    }
    return 0;
}
