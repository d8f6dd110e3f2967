#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The translation catalogues are whole and sound: the template is up to date with the scenes and
the code; every catalogue translates every text of the template (none left empty or fuzzy), keeps
each text's {placeholders} and line breaks, has its language's number of plural forms, and passes
gettext's own check (msgfmt --check)."""
import json
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LOCALE = ROOT / "assets" / "locale"


def entries(path):
    """(context, English) -> {"plural": ..., "translations": [...], "fuzzy": bool}, header left out."""
    found, entry, key = {}, None, None
    def finish():
        if entry and entry.get("msgid"):
            found[(entry.get("msgctxt", ""), entry["msgid"])] = entry
    for line in path.read_text().split("\n") + [""]:
        if not line.strip():
            finish()
            entry, key = None, None
            continue
        if line.startswith("#~"):
            continue
        if line.startswith("#"):
            if line.startswith("#,") and "fuzzy" in line:
                entry = entry or {"translations": []}
                entry["fuzzy"] = True
            continue
        entry = entry or {"translations": []}
        m = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d\])?) (".*")$', line)
        if m:
            key = m.group(1)
            if key.startswith("msgstr"):
                entry["translations"].append("")
        value = json.loads(m.group(2) if m else line)  # the escapes PO strings use are JSON's too
        if key.startswith("msgstr"):
            entry["translations"][-1] += value
        else:
            entry[key] = entry.get(key, "") + value
    return found


def main():
    faults = []
    up_to_date = subprocess.run([sys.executable, str(ROOT / "scripts" / "update-catalogues"), "--check"])
    if up_to_date.returncode:
        faults.append("the template is out of date")
    template = entries(LOCALE / "marketday.pot")
    catalogues = sorted(LOCALE.glob("*.po"))
    if len(catalogues) < 9:
        faults.append(f"only {len(catalogues)} catalogues")
    for po in catalogues:
        name = po.name
        check = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(po)], capture_output=True, text=True)
        if check.returncode:
            faults.append(f"{name}: msgfmt --check: {check.stderr.strip()}")
        header = po.read_text()
        forms = re.search(r"nplurals=(\d)", header)
        forms = int(forms.group(1)) if forms else 0
        have = entries(po)
        for key, english in template.items():
            where = f"{name}: {key[1]!r}"
            entry = have.get(key)
            if not entry:
                faults.append(f"{where}: missing")
                continue
            texts = entry["translations"]
            if entry.get("fuzzy") or not all(texts):
                faults.append(f"{where}: not translated")
                continue
            if "msgid_plural" in english and len(texts) != forms:
                faults.append(f"{where}: {len(texts)} plural forms, the header says {forms}")
            for text in texts:
                if sorted(re.findall(r"\{[a-z]+\}", text)) != sorted(re.findall(r"\{[a-z]+\}", key[1])):
                    faults.append(f"{where}: the placeholders differ in {text!r}")
                if text.count("\n") != key[1].count("\n"):
                    faults.append(f"{where}: the line breaks differ in {text!r}")
        for key in have:
            if key not in template:
                faults.append(f"{name}: {key[1]!r} is not in the template")
    for fault in faults:
        print(fault)
    print(f"{len(catalogues)} catalogues of {len(template)} texts: " + ("sound" if not faults else f"{len(faults)} faults"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
