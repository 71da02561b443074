/*
 * Keeps the boards in one map shared by the whole program, from board id to entries in the order
 * they were added. Nothing is sorted or deduplicated here, so a refresh has to clear its board
 * before adding to it.
 */
#include "game/screens/leaderboard_store.h"

#include <map>
#include <utility>

#include "platform/core/run_state.h"

namespace Brolt {
namespace {

using BoardMap = std::map<std::string, std::vector<LeaderboardEntry>, std::less<>>;

BoardMap boards;
// Declared after boards, so the map already exists when this entry is constructed with the
// callback that empties it.
const Platform::RunState::Entry leaderboardStoreRunState("LeaderboardStore",
                                                         [] { boards.clear(); });

// Creates the board on first use, even for a read. The map's transparent comparison finds a
// string_view directly; a std::string key is built only on insertion.
std::vector<LeaderboardEntry>& Board(std::string_view boardID) {
    auto found = boards.find(boardID);
    if (found == boards.end()) {
        found = boards.emplace(std::string(boardID), std::vector<LeaderboardEntry>{}).first;
    }
    return found->second;
}

}  // namespace

void LeaderboardStore::ClearBoard(std::string_view boardID) {
    Board(boardID).clear();
}

void LeaderboardStore::AddEntry(std::string_view boardID, std::string name, int score) {
    Board(boardID).push_back({std::move(name), score, false});
}

void LeaderboardStore::AddPlayerEntry(std::string_view boardID, std::string name, int score) {
    Board(boardID).push_back({std::move(name), score, true});
}

// The reference is to the live board: adding to it or clearing it invalidates references to its
// entries, and ClearAll invalidates the returned reference too.
const std::vector<LeaderboardEntry>& LeaderboardStore::GetEntries(std::string_view boardID) {
    return Board(boardID);
}

void LeaderboardStore::ClearAll() {
    boards.clear();
}

// Must hold kCount names: fewer would leave empty ones at the end, more would not compile.
const std::string_view NameArray::names[NameArray::kCount] = {
    "Amara Okafor",   "Liam Murphy",     "Sakura Tanaka",  "Mateo Fernandez", "Aisha Rahman",
    "Lars Johansson", "Priya Sharma",    "Diego Morales",  "Mei Lin",         "Oliver Bennett",
    "Fatima Haddad",  "Ivan Petrov",     "Chloe Dubois",   "Kwame Mensah",    "Yuna Park",
    "Luca Rossi",     "Noor Khalil",     "Erik Lindqvist", "Ananya Iyer",     "Santiago Cruz",
    "Hana Suzuki",    "Jack Thompson",   "Leila Ahmadi",   "Mikhail Volkov",  "Camille Laurent",
    "Tunde Adeyemi",  "Ji-woo Kim",      "Giulia Bianchi", "Omar Farouk",     "Astrid Nilsen",
    "Ravi Patel",     "Valentina Lopez", "Kenji Watanabe", "Emily Clarke",    "Zainab Yusuf",
    "Dmitri Sokolov", "Ines Moreau",     "Kofi Asante",    "Minh Nguyen",     "Sofia Marino",
    "Tariq Aziz",     "Freya Olsen",     "Arjun Mehta",    "Lucia Romero",    "Ayumi Sato",
    "Noah Fischer",   "Selin Yilmaz",    "Mateus Silva",   "Wanjiru Kamau",
};

}  // namespace Brolt
