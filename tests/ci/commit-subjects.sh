#!/usr/bin/env bash
# Commit subjects stay short (under 72 characters), the detail goes in the
# body. Checked over the commits of this branch that main does not have yet,
# so a long subject is caught before it lands; on main itself, or outside a
# git checkout, there is nothing to check.
#
#   commit-subjects.sh SOURCE_DIR
set -u
cd "$1" || exit 1
export LC_ALL=C.UTF-8
limit=71
if ! git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  echo "not a git checkout: no commits to check"; exit 0
fi
base=
for ref in main origin/main; do
  if git rev-parse --verify --quiet "$ref^{commit}" > /dev/null; then base=$ref; break; fi
done
[[ -n $base ]] || { echo "no main branch here: no commits to check"; exit 0; }
long=0
while IFS= read -r line; do
  subject=${line#* }
  if ((${#subject} > limit)); then
    echo "commit ${line%% *}: its subject has ${#subject} characters, at most $limit: $subject" >&2
    long=1
  fi
done < <(git log --format='%h %s' "$base..HEAD")
if ((long)); then
  echo "shorten the subject and move the detail into the body (git commit --amend, or git rebase -i $base)" >&2
  exit 1
fi
echo "commit subjects since $base: all at most $limit characters"
