#pragma once
#include <string>

// libmdb writes its diagnostics in English straight to standard error
// (fprintf and perror), before the program says in Spanish what went wrong.
// While an Access file is read they are caught in a temporary file instead.
namespace modelos::db {

// For as long as one lives, standard error (descriptor 2) goes to a temporary
// file. Standard error belongs to the whole process: readers running at once
// share one capture, counted, and the last to end puts standard error back.
// Whatever else the process writes there meanwhile is caught too; nothing of
// the program writes there while a file is read (its messages come after).
// When no temporary file can be had, nothing is caught.
class AvisosMdb {
  public:
    AvisosMdb();
    ~AvisosMdb();
    AvisosMdb(const AvisosMdb&) = delete;
    AvisosMdb& operator=(const AvisosMdb&) = delete;

    // What has been caught so far, as one line: lines joined with "; ",
    // blanks trimmed, cut with "..." past a few hundred characters.
    std::string Texto() const;
};

}  // namespace modelos::db
