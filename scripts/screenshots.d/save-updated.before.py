# The book as it was before an update: まつり's second day, rows 119 and 120, said otherwise.
import json
import sys

path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    book = json.load(f)
rows = book["sheets"][1]["list"]
rows[119]["MainText"] = "まつり「それなら条件をひとつ。今日は一日、あたしの言うことを全部聞くこと」"
rows[120]["MainText"] = "まつり「返事は？」"
with open(path, "w", encoding="utf-8") as f:
    json.dump(book, f, ensure_ascii=False)
