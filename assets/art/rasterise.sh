#!/bin/sh
# rasterise.sh RSVG_CONVERT IN.svg OUT.(png|jpg) [CONVERT]
# Renders one SVG at its own size. On failure nothing is left at OUT and the message names the
# source, so the build stops on the file to fix. A .jpg is flattened on white by ImageMagick.
rsvg=$1 in=$2 out=$3 convert=${4:-convert}
tmp="$out.tmp.png"
if ! "$rsvg" "$in" -o "$tmp" 2>"$tmp.log"; then
  cat "$tmp.log" >&2
  echo "art: cannot rasterise $in" >&2
  rm -f "$tmp" "$tmp.log"
  exit 1
fi
rm -f "$tmp.log"
case "$out" in
  *.jpg)
    if ! "$convert" "$tmp" -background white -flatten -strip -quality 90 "$out"; then
      echo "art: cannot write $out from $in" >&2
      rm -f "$tmp" "$out"
      exit 1
    fi
    rm -f "$tmp" ;;
  *) mv "$tmp" "$out" ;;
esac
