/*
 * Splits UTF-16 texts in place and rebuilds them. ULQStringSplitterBase copies the text into its
 * own buffer, turns every backslash into "/", and walks a cursor through that copy. Each splitnext
 * ends a component by writing a terminator over its separator and records the component's start
 * offset in an AutoGrowArray, so components are pointers into that buffer. ULQStringSplitter uses
 * this for paths. ULQMonikerSplitter peels off machine, prefix and key, hands the rest to an inner
 * path splitter, and Compose joins chosen parts again. CULQStrTok tokenises a private copy of its
 * text with U16Tok.
 */
#include "StringUtilities.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quorvine {

// AutoGrowArray

AutoGrowArray::AutoGrowArray() { growto(5); }

AutoGrowArray::~AutoGrowArray() { delete[] entries_; }

// Only growth is allowed: an equal or smaller size throws. Old entries are copied and the new tail
// gets the fill value, -1. highest_ is left as it was.
void AutoGrowArray::growto(int newSize) {
    if (newSize <= capacity_) throw MessageFailure("AutoGrowArray::growto: newsize <= sz");
    int* grown = new (std::nothrow) int[size_t(newSize)];
    if (!grown) throw MessageFailure("AutoGrowArray::growto: can't alloc new array");
    std::copy(entries_, entries_ + capacity_, grown);
    std::fill(grown + capacity_, grown + newSize, fill_);
    delete[] entries_;
    entries_ = grown;
    capacity_ = newSize;
}

void AutoGrowArray::shrink(int newSize) {
    int* shrunk = newSize < 0 ? nullptr : new (std::nothrow) int[size_t(newSize)];
    if (!shrunk) throw MessageFailure("AutoGrowArray::shrink: can't alloc new array");
    // A "shrink" to more entries than there are copies what exists and fills the rest, never reading past.
    int kept = std::min(newSize, capacity_);
    std::copy(entries_, entries_ + kept, shrunk);
    std::fill(shrunk + kept, shrunk + newSize, fill_);
    delete[] entries_;
    entries_ = shrunk;
    capacity_ = newSize;
    if (highest_ >= newSize) highest_ = newSize - 1;
}

// Capacity doubles until it covers i: from 5, at(12) grows to 10 and then to 20. The splitters
// append by writing through the reference returned for highest()+1.
int& AutoGrowArray::at(int i) {
    if (i < 0) throw MessageFailure("AutoGrowArray::at: bad index");
    while (capacity_ <= i) growto(capacity_ ? capacity_ * 2 : 1);
    if (i > highest_) highest_ = i;
    return entries_[i];
}

void AutoGrowArray::reset() {
    delete[] entries_;
    entries_ = nullptr;
    capacity_ = 0;
    highest_ = -1;
    // Capacity is zeroed first because growto throws unless the new size is larger than the
    // current one.
    growto(5);
}

// ULQStringSplitterBase

ULQStringSplitterBase::~ULQStringSplitterBase() { delete[] buffer_; }

void ULQStringSplitterBase::setup(const char16_t* text) {
    if (!text) throw MessageFailure("ULQStringSplitterBase: setup NULL");
    delete[] buffer_;
    buffer_ = nullptr;
    cursor_ = nullptr;
    // The length counts the terminator and must fit the int bufferLength_. On failure buffer_
    // stays null, so checkvalid rejects later calls. The resets below make every setup start a
    // fresh split.
    size_t length = U16Len(text) + 1;
    buffer_ = new (std::nothrow) char16_t[length];
    if (!buffer_ || length > size_t(INT32_MAX)) {
        delete[] buffer_;
        buffer_ = nullptr;
        throw MessageFailure("ULQStringSplitterBase: out of memory");
    }
    std::copy(text, text + length, buffer_);
    bufferLength_ = int(length);
    starts_.reset();
    leading_ = 0;
    trailing_ = 0;
    cursor_ = buffer_;
    // After this, "\" and "/" split alike, and no component holds a backslash.
    std::replace(buffer_, buffer_ + length, u'\\', u'/');
}

void ULQStringSplitterBase::checkvalid() const {
    if (!buffer_) throw MessageFailure("ULQStringSplitterBase: not valid");
}

const char16_t* ULQStringSplitterBase::component(int i) const {
    checkvalid();
    if (i < 0 || i > starts_.highest()) throw MessageFailure("ULQStringSplitterBase: bad index");
    return buffer_ + starts_.entry(i);
}

bool ULQStringSplitterBase::splitnext(char16_t separator) {
    checkvalid();
    char16_t* start = cursor_;
    while (*cursor_ && *cursor_ != separator) ++cursor_;
    // A component must be non-empty and must end at the separator. Otherwise the cursor goes back
    // to its start, so the caller can try another separator from the same place. Separator 0 takes
    // the rest of the text.
    if (*cursor_ != separator || cursor_ == start) {
        cursor_ = start;
        return false;
    }
    starts_.at(starts_.highest() + 1) = int(start - buffer_);
    // With separator 0 the cursor is already on the terminator and stays there. Example "a/b": the
    // first call records offset 0, writes 0 over "/" and leaves the cursor on "b".
    if (*cursor_) *cursor_++ = 0;
    return true;
}

bool ULQStringSplitterBase::skipchar(char16_t c) {
    checkvalid();
    if (*cursor_ != c) return false;
    ++cursor_;
    return true;
}

int ULQStringSplitterBase::count() {
    checkvalid();
    return starts_.highest() + 1;
}

int ULQStringSplitterBase::nleading() {
    checkvalid();
    return leading_;
}

int ULQStringSplitterBase::trailingsep() {
    checkvalid();
    return trailing_;
}

bool ULQStringSplitterBase::isrooted() { return nleading() > 0; }
bool ULQStringSplitterBase::isnetwork() { return nleading() == 2; }
bool ULQStringSplitterBase::hasfilename() { return count() > 0 && trailingsep() == 0; }
bool ULQStringSplitterBase::haspath() { return hasfilename() ? count() >= 2 : count() >= 1; }

const char16_t* ULQStringSplitterBase::pfilename() {
    if (!hasfilename()) throw MessageFailure("ULQStringSplitterBase: pfilename without filename");
    return component(count() - 1);
}

// ULQStringSplitter

bool ULQStringSplitter::split(const char16_t* text, char16_t separator) {
    setup(text);
    // At most two leading separators are counted, so "//srv/x" has nleading 2 and is a network
    // path. A doubled separator inside stops the loop: in "a//b" the tail "/b" becomes the last
    // component.
    for (int i = 0; i < 2; ++i)
        if (skipchar(separator)) ++leading_;
    while (splitnext(separator)) {}
    // Ending on the terminator means the last separator was consumed, as in "a/b/", so there is no
    // file name. Otherwise the remaining text, "b" in "a/b", is taken as the file name.
    if (*cursor_ == 0) {
        if (count() > 0) trailing_ = 1;
    } else {
        splitnext(0);
    }
    // A lone "/" counts as a successful split with no components; "" and "//" do not.
    return count() > 0 || leading_ == 1;
}

// ULQMonikerSplitter

bool ULQMonikerSplitter::split(const char16_t* text, bool withMachine) {
    // Example with withMachine: "srv:pre<key>:dir/f" gives component 0 "srv", prefix 1 "pre", key
    // 2 "key", and the path "dir/f".
    composed_.clear();
    composed_.shrink_to_fit();
    keyIndex_ = -1;
    prefixIndex_ = -1;
    withMachine_ = withMachine;
    setup(text);
    if (withMachine && !splitnext(u':')) return false;
    if (skipchar(u'<')) {
        if (!splitkey()) return false;
    } else if (splitnext(u'<')) {
        prefixIndex_ = starts_.highest();
        if (!splitkey()) return false;
    } else if (splitnext(u':')) {
        prefixIndex_ = starts_.highest();
    }
    // The path splitter copies the remainder into its own buffer, so path indexes are separate
    // from this splitter's.
    return path_.split(cursor_, u'/');
}

bool ULQMonikerSplitter::splitkey() {
    // The key must be non-empty, closed by ">", and followed at once by ":".
    if (!splitnext(u'>')) return false;
    keyIndex_ = starts_.highest();
    return skipchar(u':');
}

const char16_t* ULQMonikerSplitter::Compose(int flags, const int* exclude) {
    if (!exclude) throw MessageFailure("ULQMonikerSplitter: NULL exclude list");
    checkvalid();
    const char16_t separator = (flags & Backslashes) ? u'\\' : u'/';
    composed_.clear();
    // Machine is written only when the last split took one; without it, component 0 is not a
    // machine.
    if ((flags & Machine) && withMachine_) composed_.append(component(0)).push_back(u':');
    bool colonDue = false;
    if ((flags & Prefix) && prefixIndex_ != -1) {
        composed_.append(component(prefixIndex_));
        colonDue = true;
    }
    // A prefix always gets its ":", whether or not the key part is asked for.
    if ((flags & Key) && keyIndex_ != -1)
        composed_.append(u"<").append(component(keyIndex_)).append(u">:");
    else if (colonDue)
        composed_.push_back(u':');
    if (flags & Directories) {
        composed_.append(size_t(path_.nleading()), separator);
        const int directories = path_.hasfilename() ? path_.count() - 1 : path_.count();
        for (int i = 0; i < directories; ++i) {
            // Only the head of exclude is compared, so the list must be ascending. Path "a/b/c/f"
            // with {1, -1} and Directories|FileName composes "a/c/f".
            if (i == *exclude) {
                ++exclude;
                continue;
            }
            composed_.append(path_.component(i)).push_back(separator);
        }
    }
    if ((flags & FileName) && path_.hasfilename()) composed_.append(path_.pfilename());
    return composed_.c_str();
}

const char16_t* ULQMonikerSplitter::Compose(int flags) {
    // Static, so the pointer handed on stays valid; -1 alone excludes nothing.
    static constexpr int None[] = {-1};
    return Compose(flags, None);
}

// CULQStrTok

CULQStrTok::CULQStrTok(const char16_t* text, const char16_t* separators) { Tokenize(text, separators); }

CULQStrTok::~CULQStrTok() { Clear(); }

void CULQStrTok::Tokenize(const char16_t* text, const char16_t* separators) {
    // Null input returns before Clear, so the previous tokens stay in place.
    if (!text || !separators) return;
    Clear();
    size_t length = U16Len(text) + 1;
    buffer_ = new (std::nothrow) char16_t[length];
    if (!buffer_) throw MessageFailure("CULQStrTok: Unable to allocate memory for local buffer of string");
    std::copy(text, text + length, buffer_);
    // U16Tok works on the copy, never on the caller's text. Clear and the next Tokenize free that
    // copy.
    char16_t* state = nullptr;
    for (char16_t* token = U16Tok(buffer_, separators, &state); token; token = U16Tok(nullptr, separators, &state))
        tokens_.push_back(token);
}

const char16_t* CULQStrTok::GetToken(int i) const {
    if (i < 0 || i >= TokenCount()) return nullptr;
    return tokens_[size_t(i)];
}

void CULQStrTok::Clear() {
    tokens_.clear();
    delete[] buffer_;
    buffer_ = nullptr;
}

}  // namespace quorvine
