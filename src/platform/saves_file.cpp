/*
 * Turns saved games, read pages, the resume point, preferences and progress into the bytes of an
 * SQLite database and back, with SQLite working in memory only. Writing fills an empty database in
 * one transaction, serializes it and hands the bytes to replaceFile(). Reading loads the bytes
 * into a connection, lets check() decide whether they are acceptable, and only then has
 * readContent() collect the rows. The helpers throw Fault, and the two functions that own a
 * connection catch it and return SavesRefused, so a caller gets the whole content or a message.
 */
#include "platform/saves_file.h"

#include <sqlite3.h>

#include <array>
#include <fstream>
#include <memory>
#include <utility>

#include "platform/regular_file.h"
#include "platform/replace_file.h"
#include "platform/sqlite_checks.h"

namespace platform {
namespace {

// The length is given by hand because the mark is 15 characters and a closing zero byte; a view
// made from the literal alone would stop before that zero.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kIdOffset = 68;  // PRAGMA application_id, big-endian, in the file's header

// The same layout as the progress store's tables where they hold the same things.
constexpr std::array<const char*, 6> kCreate = {
    "CREATE TABLE saves(slot INTEGER PRIMARY KEY, saved_at INTEGER NOT NULL, words TEXT NOT NULL, "
    "picture BLOB NOT NULL)",
    "CREATE TABLE save_values(slot INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, "
    "PRIMARY KEY(slot, name)) WITHOUT ROWID",
    "CREATE TABLE read_pages(sheet INTEGER NOT NULL, row INTEGER NOT NULL, PRIMARY KEY(sheet, row)) "
    "WITHOUT ROWID",
    "CREATE TABLE resume(name TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE preferences(text TEXT NOT NULL)",
    "CREATE TABLE progress(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INTEGER NOT NULL)",
};

// A statement has to be finalized before its connection closes. The statements here are locals of
// functions that borrow the connection, so they go first, also when a Fault unwinds.
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A fault of the file, thrown inside this file only and turned into SavesRefused at its edge.
struct Fault {
  // A string of its own rather than SQLite's pointer: the message belongs to the connection, which
  // unwinding closes before the catch reads it.
  std::string why;
};

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  // On failure SQLite leaves `raw` null, so there is nothing to finalize when this throws.
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) throw Fault{sqlite3_errmsg(db)};
  return Statement(raw);
}

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw Fault{sqlite3_errmsg(db)};
}

// Runs a statement that yields no rows, then resets it: SQLite refuses new bindings on a statement
// that has been stepped and not reset, and the loops below reuse theirs.
void done(sqlite3* db, sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE) throw Fault{sqlite3_errmsg(db)};
  sqlite3_reset(statement);
}

// `index` counts from 1, as ?1 does. SQLITE_TRANSIENT makes SQLite take its copy before the call
// returns, so the view need not outlive it.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

sqlite::DbHandle openMemory() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before `rc` is looked at: SQLite usually hands back a connection even when opening
  // fails, and that one has to be closed too.
  sqlite::DbHandle db(raw);
  if (rc != SQLITE_OK) throw Fault{raw ? sqlite3_errmsg(raw) : "out of memory"};
  return db;
}

std::int64_t pragmaNumber(sqlite3* db, const char* pragma) {
  Statement statement = prepare(db, pragma);
  if (sqlite3_step(statement.get()) != SQLITE_ROW) throw Fault{sqlite3_errmsg(db)};
  return sqlite3_column_int64(statement.get(), 0);
}

// Copies by length, so a zero byte inside the text survives. The text is fetched before its length
// is asked, since fetching can convert the value and change the count; NULL gives an empty string.
std::string text(sqlite3_stmt* statement, int column) {
  const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return chars ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

// Duplicates fare differently by table: a page listed twice is stored once, a resume name or
// progress key given twice keeps its last value, but a value name repeated within one game breaks
// the primary key and fails the whole file.
void writeContent(sqlite3* db, const SavesContent& content) {
  exec(db, "BEGIN");
  for (const char* create : kCreate) exec(db, create);
  Statement game = prepare(db, "INSERT INTO saves(slot, saved_at, words, picture) VALUES(?1, ?2, ?3, ?4)");
  Statement value = prepare(db, "INSERT INTO save_values(slot, name, value) VALUES(?1, ?2, ?3)");
  for (const auto& [slot, saved] : content.games) {
    sqlite3_bind_int(game.get(), 1, slot);
    sqlite3_bind_int64(game.get(), 2, saved.savedAt);
    bindText(game.get(), 3, saved.words);
    sqlite3_bind_blob(game.get(), 4, saved.picture.data(), static_cast<int>(saved.picture.size()),
                      SQLITE_TRANSIENT);
    // An empty picture is a blob of no bytes: a null pointer would bind NULL.
    if (saved.picture.empty()) sqlite3_bind_zeroblob(game.get(), 4, 0);
    done(db, game.get());
    for (const auto& [name, text] : saved.values) {
      sqlite3_bind_int(value.get(), 1, slot);
      bindText(value.get(), 2, name);
      bindText(value.get(), 3, text);
      done(db, value.get());
    }
  }
  Statement page = prepare(db, "INSERT OR IGNORE INTO read_pages(sheet, row) VALUES(?1, ?2)");
  for (const PageRef& read : content.readPages) {
    sqlite3_bind_int(page.get(), 1, read.sheet);
    sqlite3_bind_int(page.get(), 2, read.row);
    done(db, page.get());
  }
  if (content.resume) {
    Statement resume = prepare(db, "INSERT OR REPLACE INTO resume(name, value) VALUES(?1, ?2)");
    for (const auto& [name, text] : *content.resume) {
      bindText(resume.get(), 1, name);
      bindText(resume.get(), 2, text);
      done(db, resume.get());
    }
  }
  if (content.preferences) {
    Statement preferences = prepare(db, "INSERT INTO preferences(text) VALUES(?1)");
    bindText(preferences.get(), 1, *content.preferences);
    done(db, preferences.get());
  }
  Statement progress = prepare(db, "INSERT OR REPLACE INTO progress(key, type, value) VALUES(?1, ?2, ?3)");
  for (const StoredEntry& entry : content.progress) {
    // The type word is what tells true from 1 when the row is read back: true is stored as "bool"
    // with 1, the number 7 as "int" with 7.
    const bool* flag = std::get_if<bool>(&entry.value);
    bindText(progress.get(), 1, entry.key);
    bindText(progress.get(), 2, flag ? "bool" : "int");
    sqlite3_bind_int(progress.get(), 3, flag ? static_cast<int>(*flag) : std::get<int>(entry.value));
    done(db, progress.get());
  }
  const std::string stamp = "PRAGMA application_id = " + std::to_string(kSavesFileId) +
                            "; PRAGMA user_version = " + std::to_string(kSavesFileVersion);
  exec(db, stamp.c_str());
  exec(db, "COMMIT");
}

// The rows of `sql`, each given to `take`; a value of another type than the table's is damage.
template <class Take>
void eachRow(sqlite3* db, const char* sql, std::initializer_list<int> types, Take&& take) {
  Statement rows = prepare(db, sql);
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    int column = 0;
    // `types` names one type for each selected column, in the same order. NULL matches none of
    // those asked for here, so it is refused as well.
    for (int type : types) {
      // Asked before the value is read, which would turn a number or a blob into text.
      if (sqlite3_column_type(rows.get(), column) != type)
        throw Fault{"it is damaged: " + std::string(sqlite3_column_name(rows.get(), column)) +
                    " of a row is not of its type"};
      ++column;
    }
    take(rows.get());
  }
  // The loop ends both when the rows run out and when a step fails; only SQLITE_DONE means the
  // former, so a malformed page cannot pass for a shorter table.
  if (rc != SQLITE_DONE) throw Fault{sqlite3_errmsg(db)};
}

// The games are read first because each value then looks up its game: a value of slot 3 with no
// row 3 in saves refuses the file.
SavesContent readContent(sqlite3* db) {
  SavesContent content;
  eachRow(db, "SELECT slot, saved_at, words, picture FROM saves ORDER BY slot",
          {SQLITE_INTEGER, SQLITE_INTEGER, SQLITE_TEXT, SQLITE_BLOB}, [&](sqlite3_stmt* row) {
            SavedGame& game = content.games[sqlite3_column_int(row, 0)];
            game.savedAt = sqlite3_column_int64(row, 1);
            game.words = text(row, 2);
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, 3));
            game.picture.assign(bytes, bytes + sqlite3_column_bytes(row, 3));
          });
  eachRow(db, "SELECT slot, name, value FROM save_values ORDER BY slot, name",
          {SQLITE_INTEGER, SQLITE_TEXT, SQLITE_TEXT}, [&](sqlite3_stmt* row) {
            const auto game = content.games.find(sqlite3_column_int(row, 0));
            if (game == content.games.end())
              throw Fault{"it is damaged: values of slot " + std::to_string(sqlite3_column_int(row, 0)) +
                          ", which holds no game"};
            game->second.values.emplace_back(text(row, 1), text(row, 2));
          });
  eachRow(db, "SELECT sheet, row FROM read_pages ORDER BY sheet, row", {SQLITE_INTEGER, SQLITE_INTEGER},
          [&](sqlite3_stmt* row) {
            content.readPages.push_back({sqlite3_column_int(row, 0), sqlite3_column_int(row, 1)});
          });
  ResumeValues resume;
  eachRow(db, "SELECT name, value FROM resume ORDER BY name", {SQLITE_TEXT, SQLITE_TEXT},
          [&](sqlite3_stmt* row) { resume.emplace_back(text(row, 0), text(row, 1)); });
  // A table without rows means no place to come back to, so a resume point written as an empty
  // list returns as none.
  if (!resume.empty()) content.resume = std::move(resume);
  eachRow(db, "SELECT text FROM preferences", {SQLITE_TEXT}, [&](sqlite3_stmt* row) {
    // The table has no key that would hold it to one row, so a second row is caught here. An empty
    // text still counts as preferences being present.
    if (content.preferences) throw Fault{"it is damaged: it holds two sets of preferences"};
    content.preferences = text(row, 0);
  });
  eachRow(db, "SELECT key, type, value FROM progress ORDER BY key",
          {SQLITE_TEXT, SQLITE_TEXT, SQLITE_INTEGER}, [&](sqlite3_stmt* row) {
            const std::string type = text(row, 1);
            const int value = sqlite3_column_int(row, 2);
            // Any type word but "bool" is read as a number, and for a flag any value but 0 is
            // true.
            if (type == "bool")
              content.progress.push_back({text(row, 0), StoredValue(std::in_place_type<bool>, value != 0)});
            else
              content.progress.push_back({text(row, 0), StoredValue(std::in_place_type<int>, value)});
          });
  return content;
}

bool holdsTable(sqlite3* db, const char* name) {
  Statement table = prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  bindText(table.get(), 1, name);
  return sqlite3_step(table.get()) == SQLITE_ROW;
}

// Everything that makes the file not one to take, in the order a player can best act on.
void check(sqlite3* db) {
  const std::int64_t id = pragmaNumber(db, "PRAGMA application_id");
  // The id is judged before the version, since another program's database may use user_version for
  // numbers of its own.
  if (id != kSavesFileId) {
    if (holdsTable(db, "kv"))
      throw Fault{"it is a progress store, not a saves file (a progress store is named with --store)"};
    throw Fault{"it is not a saves file of this game but another program's database"};
  }
  // With 1 as the newest format, 2 is refused as newer, and 0, which SQLite gives a database that
  // was never stamped, as damaged.
  const std::int64_t version = pragmaNumber(db, "PRAGMA user_version");
  if (version > kSavesFileVersion)
    throw Fault{"it was written by a newer version of the game (format " + std::to_string(version) +
                "; this one reads format " + std::to_string(kSavesFileVersion) + "); update the game"};
  if (version < 1) throw Fault{"it is damaged: it has no format version"};
  // quick_check(1) stops at the first problem and returns its text as a row; a sound database
  // returns the single row "ok".
  Statement verdict = prepare(db, "PRAGMA quick_check(1)");
  if (sqlite3_step(verdict.get()) != SQLITE_ROW) throw Fault{sqlite3_errmsg(db)};
  if (const std::string said = text(verdict.get(), 0); said != "ok")
    throw Fault{"it is damaged (" + said + ")"};
}

SavesRefused refused(const std::string& name, const std::string& why) {
  return {"saves file " + name + ": " + why + "; nothing was imported"};
}

}  // namespace

std::variant<std::string, SavesRefused> savesFileBytes(const SavesContent& content) {
  try {
    sqlite::DbHandle db = openMemory();
    writeContent(db.get(), content);
    sqlite3_int64 size = 0;
    // Without flags this returns a copy allocated by SQLite that the caller must release with
    // sqlite3_free(), once the string has taken its own.
    unsigned char* bytes = sqlite3_serialize(db.get(), "main", &size, 0);
    if (bytes == nullptr) throw Fault{"out of memory"};
    std::string file(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return file;
  } catch (const Fault& fault) {
    return SavesRefused{"the saves file could not be made: " + fault.why};
  }
}

std::optional<SavesRefused> writeSavesFile(const std::filesystem::path& file, const SavesContent& content) {
  // The bytes are complete before the disk is touched, so content that cannot be stored leaves the
  // old file alone. An empty result means success.
  auto bytes = savesFileBytes(content);
  if (auto* refused = std::get_if<SavesRefused>(&bytes)) return *refused;
  std::string reason;
  if (!replaceFile(file, std::get<std::string>(bytes), reason))
    return SavesRefused{"saves file " + sqlite::utf8(file) + " could not be written: " + reason};
  return std::nullopt;
}

bool looksLikeSavesFile(std::string_view header) {
  if (header.size() < kIdOffset + 4 || !header.starts_with(kSqliteMagic)) return false;
  std::uint32_t id = 0;
  // Big-endian, so the bytes 59 53 41 56 build up as 0x59, 0x5953, 0x595341, 0x59534156. The cast
  // to unsigned char keeps a byte of 0x80 or more from being sign-extended into the higher bits.
  for (std::size_t i = 0; i < 4; ++i) id = id << 8 | static_cast<unsigned char>(header[kIdOffset + i]);
  return id == static_cast<std::uint32_t>(kSavesFileId);
}

bool isSavesFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string header(kIdOffset + 4, '\0');
  // A file that cannot be opened or is shorter than 72 bytes fails this read and simply counts as
  // no saves file.
  if (!in.read(header.data(), static_cast<std::streamsize>(header.size()))) return false;
  return looksLikeSavesFile(header);
}

std::variant<SavesContent, SavesRefused> readSavesBytes(std::string_view bytes, const std::string& name) {
  if (bytes.empty()) return refused(name, "it is empty");
  // SQLite would take some files that are not databases for an empty one.
  if (!bytes.starts_with(kSqliteMagic))
    return refused(name, "it is not a saves file (not an SQLite database)");
  // Faults worded here begin with "it " and reach the message as they are; SQLite's own are
  // wrapped, so "no such table: saves" becomes "it is damaged (no such table: saves)".
  try {
    sqlite::DbHandle db = openMemory();
    // SQLite reads from a copy of its own, which it may keep for as long as the connection lasts.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    // The copy has to come from SQLite's allocator because FREEONCLOSE makes SQLite free it, even
    // when deserializing fails; freeing it here as well would be a double free.
    if (copy == nullptr) throw Fault{"out of memory"};
    std::copy(bytes.begin(), bytes.end(), copy);
    if (sqlite3_deserialize(db.get(), "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
      throw Fault{"it is damaged (" + std::string(sqlite3_errmsg(db.get())) + ")"};
    check(db.get());
    return readContent(db.get());
  } catch (const Fault& fault) {
    // What SQLite itself says (a table missing, a page malformed) means the file is not whole.
    return refused(name, fault.why.starts_with("it ") ? fault.why : "it is damaged (" + fault.why + ")");
  }
}

std::variant<SavesContent, SavesRefused> readSavesFile(const std::filesystem::path& file) {
  const std::string name = sqlite::utf8(file);
  // The size limit goes along so that a huge file is refused rather than loaded. The reason reads
  // on from the name, as in "saves file NAME is a named pipe", hence no colon.
  FileText read = readRegularFile(file, kLargestSavesFile);
  if (!read.ok()) return SavesRefused{"saves file " + name + " " + read.reason + "; nothing was imported"};
  return readSavesBytes(read.text, name);
}

}  // namespace platform
