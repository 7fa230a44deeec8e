#!/usr/bin/env bash
# catalogue-edition.sh SOURCE_DIR PACKAGE_DIR: the built books.plist holds
# exactly the current edition's table, and every older edition has its table
# in the package.
set -u
source=$1 package=$2
edition=$(tr -d '[:space:]' < "$package/editions/edition.txt") || exit 1
[[ $edition =~ ^[1-9][0-9]*$ ]] || { echo "editions/edition.txt holds no edition number: $edition"; exit 1; }
for ((n = 1; n < edition; n++)); do
  [[ -s $package/editions/edition-$n-keys.txt ]] || { echo "the package lacks the table of edition $n"; exit 1; }
done
diff=$(mktemp) || exit 1
trap 'rm -f "$diff"' EXIT
table=$source/package/curriculum/editions/edition-$edition-keys.txt
if ! python3 "$source/scripts/edition-keys.py" "$package/books.plist" "$edition" | diff -u "$table" - > "$diff"; then
  echo "books.plist moves characters against edition $edition's table ($(grep -c '^[-+][0-9]' "$diff") lesson lines differ)."
  echo "Make edition $((edition + 1)): see the README's Catalogue editions. First differences:"
  head -20 "$diff"
  exit 1
fi
echo "books.plist is edition $edition, position for position"
