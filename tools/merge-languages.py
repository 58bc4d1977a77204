#!/usr/bin/env python3
"""Resolves a git merge or rebase conflict in language files by keeping every entry of both sides.

usage: tools/merge-languages.py [assets/Languages/lang-N.json ...]
With no arguments it takes every conflicted language file. Entries are keyed by id; where both
sides give the same id, "ours" (stage 2) wins unless it is missing. Output: one entry per line,
sorted by id.
"""
import json
import subprocess
import sys


def stage(path, n):
    try:
        text = subprocess.run(["git", "show", f":{n}:{path}"], check=True, capture_output=True).stdout
        return json.loads(text.decode("utf-8"))["values"]
    except (subprocess.CalledProcessError, json.JSONDecodeError, KeyError):
        return []


def main():
    paths = sys.argv[1:]
    if not paths:
        out = subprocess.run(["git", "diff", "--name-only", "--diff-filter=U"], capture_output=True, text=True).stdout
        paths = [p for p in out.split() if p.startswith("assets/Languages/")]
    for path in paths:
        merged = {}
        for n in (3, 2):  # theirs first, then ours on top
            for e in stage(path, n):
                merged[e["id"]] = e["value"]
        lines = [json.dumps({"id": k, "value": merged[k]}, ensure_ascii=False) for k in sorted(merged)]
        with open(path, "w", encoding="utf-8") as f:
            f.write('{"values":[\n' + ",\n".join(lines) + "\n]}\n")
        subprocess.run(["git", "add", path], check=True)
        print(f"{path}: {len(merged)} entries")


if __name__ == "__main__":
    main()
