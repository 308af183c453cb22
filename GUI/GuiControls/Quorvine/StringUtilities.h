// Taking texts apart: a growable integer array, path-like splitting at one separator, moniker splitting into
// machine, prefix, key and path with re-composition of chosen parts, and tokenising at a separator set.
// Failures are thrown as MessageFailure with the fixed texts the callers report.
#pragma once

#include "Failure.h"

#include <string>
#include <vector>

namespace quorvine {

class AutoGrowArray {
public:
    AutoGrowArray();
    AutoGrowArray(const AutoGrowArray&) = delete;
    AutoGrowArray& operator=(const AutoGrowArray&) = delete;
    virtual ~AutoGrowArray();

    void growto(int newSize);
    void shrink(int newSize);
    // Entry i, growing the array as needed; i becomes the highest index when it is higher.
    int& at(int i);
    // Frees every entry and starts again with 5 entries of the fill value.
    void reset();

    int capacity() const { return capacity_; }
    int highest() const { return highest_; }
    // Entry i of those in use, read without growing.
    int entry(int i) const { return entries_[i]; }

private:
    int capacity_ = 0;
    int highest_ = -1;
    int fill_ = -1;
    int* entries_ = nullptr;
};

class ULQStringSplitterBase {
public:
    ULQStringSplitterBase() = default;
    ULQStringSplitterBase(const ULQStringSplitterBase&) = delete;
    ULQStringSplitterBase& operator=(const ULQStringSplitterBase&) = delete;
    virtual ~ULQStringSplitterBase();

    virtual int count();
    virtual int nleading();
    virtual int trailingsep();
    virtual bool isrooted();
    virtual bool isnetwork();
    virtual bool hasfilename();
    virtual bool haspath();
    virtual const char16_t* pfilename();

    void setup(const char16_t* text);
    void checkvalid() const;
    // Valid until the next setup or the destruction.
    const char16_t* component(int i) const;
    bool splitnext(char16_t separator);
    bool skipchar(char16_t c);

protected:
    const char16_t* cursor() const { return cursor_; }
    int bufferlength() const { return bufferLength_; }

    AutoGrowArray starts_;
    char16_t* buffer_ = nullptr;
    int leading_ = 0;
    int trailing_ = 0;
    char16_t* cursor_ = nullptr;
    int bufferLength_ = 0;
};

class ULQStringSplitter : public ULQStringSplitterBase {
public:
    virtual bool split(const char16_t* text, char16_t separator);
    virtual const char16_t* component(int i) const { return ULQStringSplitterBase::component(i); }
};

// [machine ":"] then "<" key ">:" | prefix "<" key ">:" | prefix ":" | nothing, then the path.
class ULQMonikerSplitter : public ULQStringSplitterBase {
public:
    static constexpr int Machine = 0x1, Prefix = 0x2, Key = 0x4, Directories = 0x8, FileName = 0x10,
                         Backslashes = 0x1000;

    // The queries are the path's.
    int count() override { return path_.count(); }
    int nleading() override { return path_.nleading(); }
    int trailingsep() override { return path_.trailingsep(); }
    bool isrooted() override { return path_.isrooted(); }
    bool isnetwork() override { return path_.isnetwork(); }
    bool hasfilename() override { return path_.hasfilename(); }
    bool haspath() override { return path_.haspath(); }
    const char16_t* pfilename() override { return path_.pfilename(); }
    virtual bool split(const char16_t* text, bool withMachine);

    // Appends the parts that `flags` name; `exclude` lists path component indexes to leave out, ascending,
    // ended by -1. The text is the splitter's until its next split.
    const char16_t* Compose(int flags, const int* exclude);
    const char16_t* Compose(int flags);

    int keyindex() const { return keyIndex_; }
    int prefixindex() const { return prefixIndex_; }
    ULQStringSplitter& path() { return path_; }

private:
    bool splitkey();

    int keyIndex_ = -1;
    int prefixIndex_ = -1;
    bool withMachine_ = false;
    ULQStringSplitter path_;
    std::u16string composed_;
};

class CULQStrTok {
public:
    CULQStrTok(const char16_t* text, const char16_t* separators);
    CULQStrTok(const CULQStrTok&) = delete;
    CULQStrTok& operator=(const CULQStrTok&) = delete;
    ~CULQStrTok();

    void Tokenize(const char16_t* text, const char16_t* separators);
    int TokenCount() const { return int(tokens_.size()); }
    // Null for an index below 0 or not below the count.
    const char16_t* GetToken(int i) const;
    void Clear();

private:
    std::vector<char16_t*> tokens_;
    char16_t* buffer_ = nullptr;
};

}  // namespace quorvine
