/*
 * Turns a check report into one JSON object: each problem becomes an entry, in the report's order,
 * and the report's totals follow. With a sheet folder, ProblemSources also ties a problem to its
 * place in the export.
 */
#include "book/check_json.h"

#include <nlohmann/json.hpp>

#include "book/problem_source.h"

namespace book {

std::string checkJson(const CheckReport& report, const std::filesystem::path& bookFile,
                      const scenario::Entity_Sheet& book,
                      const std::optional<std::filesystem::path>& sheetDir) {
  nlohmann::ordered_json problems = nlohmann::ordered_json::array();
  std::optional<ProblemSources> sources;
  if (sheetDir) sources.emplace(book, *sheetDir);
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
    // Without a sheet folder, or where no source is found for the problem, the key is left out
    // rather than written as null.
    if (sources)
      if (const std::optional<ProblemSource> source = sources->of(problem))
        entry["source"] = {{"file", source->file.string()}, {"row", source->row}, {"line", source->line}};
    problems.push_back(std::move(entry));
  }
  nlohmann::ordered_json out;
  out["file"] = bookFile.string();
  out["problems"] = std::move(problems);
  out["errors"] = report.errors();
  out["warnings"] = report.warnings();
  out["summary"] = report.summary();
  // Bytes that are not valid UTF-8 come out as U+FFFD instead of making dump throw, so one damaged
  // cell does not cost the whole report.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace book
