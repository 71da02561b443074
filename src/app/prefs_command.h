#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace App {

/// `brolt prefs dump|get KEY|set KEY VALUE|clear` on the preference store in `dataDir`.
/// `args` are the words after "prefs". `set` keeps the kind a key already holds; a new key
/// becomes an int when VALUE is a plain decimal integer that fits 32 bits ("42", "-7", not
/// "007" or "+1"), else a string. `dump` and `get` change nothing, also on a damaged store, and
/// work while the game runs; `set` and `clear` refuse while a game holds the data dir, and set a
/// damaged store aside as the game does. Returns the exit code: 0 done, 1 failed (absent key,
/// value that does not fit the key's kind, store damaged, read-only, locked or not written, game
/// running), 2 bad usage. Every problem is one line on `err`.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err);

}  // namespace App
