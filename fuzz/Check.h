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
// Writes bytes as the file at path, as another program would: no atomic rewrite, nothing added.
void WritePlain(const std::string& path, std::string_view bytes);

}  // namespace fuzz

#define FUZZ_REQUIRE(cond) ((cond) ? void(0) : ::fuzz::Broken(#cond, __FILE__, __LINE__))
