#!/usr/bin/env python3
"""Writes SITE/worker.js from the worker template: the build's name, "mallard-" and the start of a SHA-256 of every
file of the site with its path, so any change to the site is a new build; and the list of those files, which the
worker keeps offline.
  write_worker.py TEMPLATE SITE
"""
import hashlib
import json
import sys
from pathlib import Path


def main():
    template, site = Path(sys.argv[1]), Path(sys.argv[2])
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                   if p.is_file() and p.name != "worker.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes() + b"\0")
    build = "mallard-" + digest.hexdigest()[:16]
    text = template.read_text().replace("@BUILD@", build).replace("@FILES@", json.dumps(["./"] + files))
    (site / "worker.js").write_text(text)
    print(f"{site / 'worker.js'}: build {build}, {len(files)} files")


if __name__ == "__main__":
    main()
