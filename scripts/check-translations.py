#!/usr/bin/env python3
"""Keeps the translations complete.

Runs lupdate over the folders of translations/scanned-folders.txt into copies of the .ts files
in a temporary folder (the repository's files are not touched) and fails when a source text
is missing from a .ts file, when a translation is unfinished or empty, when a plural form is
missing, or when a file still holds texts that the sources no longer have.

The English file holds only the plural forms of the source texts ("%n tracks" is "1 track"
for one), which are English already otherwise.

With --update it writes the repository's .ts files instead, as lupdate finds the sources; new
texts come in unfinished, for a translator to fill in.

Usage: check-translations.py --lupdate PATH [--update]
"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parent.parent
TRANSLATIONS = ROOT / "translations"
ENGLISH = "sorrel_en.ts"


def scanned_folders():
    lines = (TRANSLATIONS / "scanned-folders.txt").read_text(encoding="utf-8").splitlines()
    return [line.strip() for line in lines if line.strip() and not line.startswith("#")]


def run_lupdate(lupdate, ts_files, extra=()):
    # No line numbers: they would change with every edit of a source and make the .ts files
    # conflict between branches for nothing.
    # The include path lets lupdate see the classes, so that tr() is read in the context the
    # program asks for ("sorrel::MainWindow"), not in a bare class name.
    command = [lupdate, "-silent", "-locations", "none", "-I", str(ROOT / "src"), *extra,
               *[str(ROOT / folder) for folder in scanned_folders()], "-ts", *map(str, ts_files)]
    result = subprocess.run(command, cwd=ROOT, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"lupdate failed:\n{result.stdout}{result.stderr}")


def update(lupdate, ts_files):
    english = [ts for ts in ts_files if ts.name == ENGLISH]
    others = [ts for ts in ts_files if ts.name != ENGLISH]
    if english:
        run_lupdate(lupdate, english, ["-pluralonly"])
    if others:
        run_lupdate(lupdate, others)


def messages(ts_file):
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def plural_forms(lupdate, language, folder):
    """How many plural forms lupdate asks of a language, from a new file of that language."""
    blank = folder / f"blank_{language}.ts"
    run_lupdate(lupdate, [blank], ["-target-language", language])
    for _, message in messages(blank):
        if message.get("numerus") == "yes":
            return len(message.find("translation").findall("numerusform"))
    return None


def faults_of(ts_file, lupdate, folder):
    language = ElementTree.parse(ts_file).getroot().get("language")
    if ts_file.name == ENGLISH and language != "en":
        return [f"{ts_file.name}: the TS element names {language}, not en"]
    if not language:
        return [f"{ts_file.name}: the TS element names no language"]
    forms = plural_forms(lupdate, language, folder)
    faults = []
    for context, message in messages(ts_file):
        source = message.findtext("source")
        where = f"{ts_file.name}: {context}: \"{source}\""
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else None
        if kind in ("vanished", "obsolete"):
            faults.append(f"{where}: no longer in the sources")
        elif kind == "unfinished":
            faults.append(f"{where}: unfinished (or new in the sources)")
        elif message.get("numerus") == "yes":
            texts = [form.text or "" for form in translation.findall("numerusform")]
            if len(texts) != forms or not all(text.strip() for text in texts):
                faults.append(f"{where}: {len([t for t in texts if t.strip()])} of {forms} "
                              "plural forms")
        elif not (translation.text or "").strip():
            faults.append(f"{where}: empty translation")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--update", action="store_true")
    arguments = parser.parse_args()
    ts_files = sorted(TRANSLATIONS.glob("*.ts"))
    if not ts_files:
        sys.exit("no .ts file in translations/")
    if arguments.update:
        update(arguments.lupdate, ts_files)
        return
    faults = []
    with tempfile.TemporaryDirectory() as temporary:
        folder = pathlib.Path(temporary)
        copies = []
        for ts_file in ts_files:
            shutil.copy(ts_file, folder / ts_file.name)
            copies.append(folder / ts_file.name)
        update(arguments.lupdate, copies)
        for copy in copies:
            faults += faults_of(copy, arguments.lupdate, folder)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        sys.exit(f"{len(faults)} translation faults; run `cmake --build build --target "
                 "update_translations`, then translate what is unfinished")
    print(f"{len(ts_files)} translations complete for {', '.join(scanned_folders())}")


if __name__ == "__main__":
    main()
