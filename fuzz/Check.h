// What every fuzz target shares: a broken rule stops the run as a crash, with the rule's text.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Broken(const char* rule, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: rule broken: %s\n", file, line, rule);
    std::abort();
}

// A folder under TMPDIR (or /tmp) for the targets that read real files, made once and removed at exit.
const std::string& ScratchFolder();
// A folder of that name (a relative path) under the scratch folder, made with its parents.
std::string ScratchSubfolder(const std::string& name);
// Writes bytes as the file at path, as another program would: no atomic rewrite, nothing added.
void WritePlain(const std::string& path, std::string_view bytes);

// The long forms, inputs made long past a line limit, cost a large file each run, and a long input kept
// in the corpus would hand that cost down to nearly every mutant of it. So an input asks for its long
// form twice over: with its mode byte, and with a last byte that is the sum of the bytes before it
// (modulo 256), as the seeds for the long forms end. A mutation nearly always breaks the sum and the
// mutant runs as it stands: a long form is checked when its seed runs, and when a mutant happens to
// carry the sum, instead of in most runs. The sum is no part of the input's text.
inline bool Sealed(std::string_view input)
{
    if (input.size() < 2) return false;
    unsigned char sum = 0;
    for (std::size_t i = 0; i + 1 < input.size(); ++i)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(input[i]));
    return static_cast<unsigned char>(input.back()) == sum;
}

}  // namespace fuzz

// For a reference's loops: the code under test guides the fuzzing, and tracing every comparison of a
// reference costs more than all it checks.
#define UNTRACED __attribute__((no_sanitize("coverage")))

#define FUZZ_REQUIRE(cond) ((cond) ? void(0) : ::fuzz::Broken(#cond, __FILE__, __LINE__))
