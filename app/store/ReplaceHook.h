#pragma once
// Points inside runs, for tests only.
#include <string>

namespace zelk {

// Called with the target after each file is put in place (CommitStaged and all built on it), when
// set: lets a test stop a process between two replacements of one run. Never set by the program.
extern void (*AfterReplace)(const std::string& target);
// Called with a temporary as soon as it is created, before it is given its final mode or any byte: lets a
// test see the mode it was made with.
extern void (*TemporaryCreated)(const std::string& temp);
// Called with the copy lock file when it could not be opened for writing, before it is opened for reading:
// lets a test remove it there, as a holder that ends meanwhile does.
extern void (*CopyLockOpenRefused)(const std::string& lockFile);

// Called with a folder's ZELK.RESTORING once it was found there, before it is read: lets a test remove it
// there, as a run that ends meanwhile does.
extern void (*MarkLookedAt)(const std::string& marker);
// Called with a folder's ZELK.RESTORING once its lines are read, before the processes they name are looked
// at: lets a test end a run there, as one that ends meanwhile does.
extern void (*MarkRead)(const std::string& marker);

}  // namespace zelk
