/*
 * Makes one scratch folder per process, under TMPDIR, else /dev/shm where it exists, else /tmp,
 * and removes it at exit; subfolders go under it, and whole files are written plainly, with each
 * failure reported through Broken or FUZZ_REQUIRE.
 */
#include "Check.h"

#include <cstdio>
#include <filesystem>
#include <stdlib.h>

namespace fuzz {

const std::string& ScratchFolder()
{
    // The lambda runs on the first call only; every later call returns the same path.
    static const std::string folder = [] {
        // Memory-backed where the machine has it: the targets write and sync a file every run.
        const char* base = std::getenv("TMPDIR");
        std::string root = base && *base ? base : std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = root + "/zelk-fuzz-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so pattern then holds the folder it made.
        if (!::mkdtemp(pattern.data())) Broken("a scratch folder can be made", __FILE__, __LINE__);
        // Static, since atexit takes a function without captures.
        static std::string removeAtExit;
        removeAtExit = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return pattern;
    }();
    return folder;
}

std::string ScratchSubfolder(const std::string& name)
{
    const std::string folder = ScratchFolder() + "/" + name;
    std::error_code error;
    // An existing folder is no error, so the same name may be asked for again.
    std::filesystem::create_directories(folder, error);
    if (error) Broken("a scratch subfolder can be made", __FILE__, __LINE__);
    return folder;
}

void WritePlain(const std::string& path, std::string_view bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_REQUIRE(f != nullptr);
    FUZZ_REQUIRE(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    // Checked because buffered write errors may show only when the file is closed.
    FUZZ_REQUIRE(std::fclose(f) == 0);
}

}  // namespace fuzz
