#include "book/check_json.h"

#include <nlohmann/json.hpp>

#include "book/sheet_files.h"

namespace book {

std::string checkJson(const CheckReport& report, const std::filesystem::path& bookFile,
                      const scenario::Entity_Sheet& book,
                      const std::optional<std::filesystem::path>& sheetDir) {
  nlohmann::ordered_json problems = nlohmann::ordered_json::array();
  for (const Problem& problem : report.problems) {
    nlohmann::ordered_json entry;
    entry["file"] = bookFile.string();
    entry["sheet"] = problem.sheet;
    entry["sheetName"] = problem.sheetName;
    entry["row"] = problem.row;
    entry["field"] = problem.field;
    entry["severity"] = problem.severity == Severity::Error ? "error" : "warning";
    entry["message"] = problem.message;
    entry["hint"] = problem.hint;
    if (sheetDir && problem.sheet >= 0 && problem.sheet < static_cast<int>(book.sheets.size())) {
      const std::filesystem::path source =
          *sheetDir / sheetFileName(problem.sheet, book.sheets[static_cast<std::size_t>(problem.sheet)]);
      std::error_code ignored;
      if (std::filesystem::is_regular_file(source, ignored))
        entry["source"] = {{"file", source.string()}, {"line", problem.row >= 0 ? problem.row + 2 : 1}};
    }
    problems.push_back(std::move(entry));
  }
  nlohmann::ordered_json out;
  out["file"] = bookFile.string();
  out["problems"] = std::move(problems);
  out["errors"] = report.errors();
  out["warnings"] = report.warnings();
  out["summary"] = report.summary();
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace book
