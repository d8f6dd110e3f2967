#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What software centres and menus read of the game: the AppStream metainfo passes
# `appstreamcli validate --pedantic` without a single remark (offline: the screenshot addresses are
# not fetched), the desktop entry passes desktop-file-validate, both carry the same id, the newest
# release is the changelog's newest and the project's version, and every screenshot named is in
# packaging/screenshots/.
#
# Usage: tests/platform/metainfo_check.sh SOURCE_DIR VERSION
# Exits 77, which CTest reports as skipped, when appstreamcli or desktop-file-validate is missing.
set -euo pipefail
source_dir="${1:?usage: metainfo_check.sh SOURCE_DIR VERSION}"
version="${2:?usage: metainfo_check.sh SOURCE_DIR VERSION}"
for tool in appstreamcli desktop-file-validate python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "metainfo check skipped: $tool is not installed"
    exit 77
  fi
done
fail() { echo "metainfo check: $*" >&2; exit 1; }

packaging="$source_dir/packaging"
metainfo="$(ls "$packaging"/*.metainfo.xml)"
id="$(basename "$metainfo" .metainfo.xml)"
desktop="$packaging/$id.desktop"
[ -f "$desktop" ] || fail "no desktop entry $desktop beside $metainfo"

# Every remark counts, pedantic ones included: the validator itself lets those pass.
report="$(appstreamcli validate --pedantic --strict --no-net "$metainfo" 2>&1)" || fail "appstreamcli: $report"
if grep -E '^[EWIP]: ' <<<"$report"; then fail "appstreamcli has remarks on $metainfo"; fi

# The game belongs in both the games and the education menus, which the validator notes as a hint.
report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $report"
report="$(grep -v 'contains more than one main category' <<<"$report" || true)"
[ -z "$report" ] || fail "desktop-file-validate: $report"

python3 - "$metainfo" "$id" "$version" "$packaging/changelog" "$packaging/screenshots" <<'EOF'
import os, re, sys, xml.etree.ElementTree as ET
metainfo, app_id, version, changelog, shots = sys.argv[1:]
root = ET.parse(metainfo).getroot()
faults = []
if root.findtext("id") != app_id:
    faults.append(f"the id {root.findtext('id')!r} is not the file's name {app_id!r}")
launchable = root.findtext("launchable[@type='desktop-id']")
if launchable != app_id + ".desktop":
    faults.append(f"the launchable {launchable!r} is not {app_id}.desktop")
newest = root.find("releases/release")
newest = newest.get("version") if newest is not None else None
with open(changelog, encoding="utf-8") as f:
    logged = re.match(r"\S+ \(([^)]+)\)", f.readline())
logged = logged.group(1) if logged else None
if not (newest == logged == version):
    faults.append(f"the newest release is {newest} in the metainfo, {logged} in the changelog, {version} in the project")
for image in root.iter("image"):
    name = os.path.basename(image.text.strip())
    if not os.path.isfile(os.path.join(shots, name)):
        faults.append(f"the screenshot {name} is not in {shots}")
for fault in faults:
    print(f"metainfo check: {fault}", file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
echo "metainfo check passed: $id $version"
