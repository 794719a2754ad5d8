#!/usr/bin/env bash
# Brings the translation files src/resources/Language_*.ts up to date with the
# tr() texts of the program: new texts arrive unfinished, vanished ones leave.
# Run it after adding or changing a text, then translate the unfinished entries.
#
#   scripts/update-translations.sh            update the files in place
#   scripts/update-translations.sh --into DIR update copies written into DIR
#
# Several files translate through a file-local helper, tr("...") outside any
# class or trTip(QStringLiteral("...")) beside QCoreApplication::translate("Context", text);
# lupdate cannot see a context there, so the sources are read through a copy
# in which such calls are spelled out as QCoreApplication::translate().
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
into=""
if [ "${1:-}" = "--into" ]; then
    into=${2:?--into needs a directory}
fi
lupdate=${LUPDATE:-$(command -v lupdate || true)}
if [ -z "$lupdate" ]; then
    echo "lupdate not found: install qttools5-dev-tools (scripts/setup.sh)" >&2
    exit 1
fi

work=$(mktemp -d /tmp/vk7-lupdate.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 - "$top/src" "$work/src" <<'PY'
import os, re, sys
src, dst = sys.argv[1], sys.argv[2]
helper_fn = re.compile(
    r'QString\s+(\w+)\s*\(\s*const\s+(?:char\s*\*|QString\s*&)\s*\w+\s*\)\s*\{\s*'
    r'return\s+QCoreApplication::translate\(\s*"([\w:]+)"\s*,\s*\w+')
helper_lambda = re.compile(
    r'auto\s+(\w+)\s*=\s*\[\]\s*\(\s*const\s+char\s*\*\s*\w+\s*\)\s*\{\s*'
    r'return\s+QCoreApplication::translate\(\s*"([\w:]+)"\s*,\s*\w+')
for root, dirs, files in os.walk(src):
    dirs[:] = [d for d in dirs if d != 'resources']
    for name in files:
        if not name.endswith(('.cpp', '.h', '.ui')):
            continue
        path = os.path.join(root, name)
        with open(path, encoding='utf-8') as f:
            text = f.read()
        helpers = helper_fn.findall(text) + helper_lambda.findall(text)
        for helper, context in helpers:
            call = re.compile(r'(?<![\w:.>])' + re.escape(helper) + r'\(\s*(?=")')
            text = call.sub('QCoreApplication::translate("%s", ' % context, text)
            # helper(QStringLiteral("...")) as well.
            wrapped = re.compile(r'(?<![\w:.>])' + re.escape(helper)
                                 + r'\(\s*QStringLiteral\(\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)\)')
            text = wrapped.sub(lambda m: 'QCoreApplication::translate("%s", %s' % (context, m.group(1)), text)
        out = os.path.join(dst, os.path.relpath(path, src))
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, 'w', encoding='utf-8') as f:
            f.write(text)
PY

languages="CH EN RU IT DE POR SP KO"
targets=()
for lang in $languages; do
    file="$top/src/resources/Language_$lang.ts"
    if [ -n "$into" ]; then
        mkdir -p "$into"
        out="$into/Language_$lang.ts"
        if [ -f "$file" ]; then cp "$file" "$out"; else rm -f "$out"; fi
        file=$out
    fi
    targets+=("$file")
done
# No line numbers in the files: a moved text must not change them.
"$lupdate" -silent -no-obsolete -locations none -source-language zh_CN -recursive \
    "$work/src" -ts "${targets[@]}"
for f in "${targets[@]}"; do
    lang=$(basename "$f" .ts)
    lang=${lang#Language_}
    case $lang in
    CH) code=zh_CN ;; EN) code=en ;; RU) code=ru ;; IT) code=it ;; DE) code=de ;;
    POR) code=pt ;; SP) code=es ;; KO) code=ko ;;
    esac
    sed -i "s|<TS version=\"2.1\"[^>]*>|<TS version=\"2.1\" language=\"$code\" sourcelanguage=\"zh_CN\">|" "$f"
done

# The launcher's own languages: launcher/translations/Language_{CH,EN,RU}.ts
# (with --into DIR: DIR/launcher/). CH stays empty: its source texts are Chinese.
launcher_targets=()
for lang in CH EN RU; do
    file="$top/launcher/translations/Language_$lang.ts"
    if [ -n "$into" ]; then
        mkdir -p "$into/launcher"
        out="$into/launcher/Language_$lang.ts"
        if [ -f "$file" ]; then cp "$file" "$out"; else rm -f "$out"; fi
        file=$out
    fi
    [ "$lang" = CH ] || launcher_targets+=("$file")
done
"$lupdate" -silent -no-obsolete -locations none -source-language zh_CN -recursive \
    "$top/launcher" -ts "${launcher_targets[@]}"
for f in "${launcher_targets[@]}"; do
    case $(basename "$f" .ts) in
    Language_EN) code=en ;; Language_RU) code=ru ;;
    esac
    sed -i "s|<TS version=\"2.1\"[^>]*>|<TS version=\"2.1\" language=\"$code\" sourcelanguage=\"zh_CN\">|" "$f"
done
