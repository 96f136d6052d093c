#!/bin/sh
# Pictures of the title, the level map, the guide, level 1 with its panel, its pause dialog and
# the ending at window sizes from 4:3 to 2.37:1, in both languages, to look at after
# a change to the view or the screens' layout:
#     tools/size_shots.sh build/release/knotwork /tmp/sizes
set -eu
game=${1:-build/release/knotwork}
out=${2:-/tmp/sizes}
sizes=${SIZES:-"1024x768 1280x720 1340x640 1600x600 1920x1080 2560x1080"}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The visible width a new screen gets in a window: 640 high, 16:9 to 2.25:1.
visible_width() {
    awk -v s="$1" 'BEGIN { split(s, d, "x"); w = d[1] * 640 / d[2];
        if (w < 640 * 16 / 9) w = 640 * 16 / 9; if (w > 1440) w = 1440; printf "%.1f", w }'
}

for size in $sizes; do
    half=$(awk -v w="$(visible_width "$size")" 'BEGIN { printf "%.1f", w / 2 }')
    for lang in en zh; do
        tag="$size-$lang"
        printf 'wait 2\nshot title\ntap %s 124\nwait 2\nshot map\nquit\n' "$(awk -v h="$half" 'BEGIN { print h + 1 }')" \
            >"$work/menus.txt"
        # A new player's level 1 opens with the guide: its back button closes it.
        printf 'wait 2\nshot guide\ntap %s 70\nwait 1\nshot level1\nkey back\nwait 1\nshot dialog\nquit\n' \
            "$(awk -v h="$half" 'BEGIN { print h - 280 }')" >"$work/level.txt"
        printf 'wait 3\nshot ending\nquit\n' >"$work/ending.txt"
        for run in menus:"" level:"--level 1" ending:"--level 26"; do
            name=${run%%:*}
            args=${run#*:}
            rm -rf "$work/data" "$work/shots"
            # shellcheck disable=SC2086
            "$game" --headless --size "$size" --lang "$lang" --data-dir "$work/data" $args \
                --script "$work/$name.txt" --screenshots "$work/shots" >"$work/log" 2>&1 || {
                cat "$work/log"
                exit 1
            }
            grep -h "drawing failed" "$work/log" || true
            for f in "$work/shots"/*.png; do cp "$f" "$out/$tag-$(basename "$f")"; done
        done
    done
done
ls "$out" | wc -l
