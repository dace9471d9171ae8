#!/bin/sh
# make_icons.sh [output directory]: draws the application icon with ImageMagick at the sizes of
# the desktop's icon theme, as vandrel-SIZE.png. The icon is the first letter of the logo (see
# make_images.sh: white serif lettering, pale edge, dark red glow) on a rounded tile in the
# colours of the red background theme. Each size is drawn on its own rather than scaled from a
# large one, so the small ones stay sharp. The PNGs are kept in the repository (packaging/icons),
# so building and installing never need ImageMagick; run this again only to change the artwork.
set -eu
out=${1:-$(dirname "$0")/../packaging/icons}
mkdir -p "$out"

font=DejaVu-Serif-Bold
convert -list font | grep -q "Font: $font\$" || font=DejaVu-Sans-Bold

for size in 16 22 24 32 48 64 128 256; do
  last=$((size - 1))
  # Corner radius, border and glow grow with the size; the small sizes keep at least a pixel.
  radius=$(( size / 6 > 2 ? size / 6 : 2 ))
  border=$(( size / 40 > 1 ? size / 40 : 1 ))
  glow=$(( size / 24 > 1 ? size / 24 : 1 ))
  # The pale edge of the lettering would only blur the letter below 32 pixels.
  edge_colour='#f0e0c0'
  [ "$size" -ge 32 ] || edge_colour=none
  edge=$(echo "$size" | awk '{ print $1 / 96 }')
  points=$(( size * 80 / 100 ))
  # Every image: 8-bit RGBA, no timestamps or text chunks, so a re-run gives the same bytes.
  convert -size "${size}x${size}" gradient:'#500000-#200000' \
    \( -size "${size}x${size}" xc:none -fill white -draw "roundrectangle 0,0 $last,$last $radius,$radius" \) \
    -alpha off -compose CopyOpacity -composite -compose Over \
    -fill none -stroke '#c00000' -strokewidth "$border" \
    -draw "roundrectangle $((border / 2)),$((border / 2)) $((last - border / 2)),$((last - border / 2)) $radius,$radius" \
    \( -size "${size}x${size}" xc:none -font "$font" -pointsize "$points" -fill '#a01010' -gravity center \
       -annotate +0+0 'V' -channel A -morphology Dilate "Disk:$glow" -blur "0x$glow" +channel \) -composite \
    -font "$font" -pointsize "$points" -fill white -stroke "$edge_colour" -strokewidth "$edge" -gravity center \
    -annotate +0+0 'V' \
    -depth 8 -define png:color-type=6 -strip "PNG32:$out/vandrel-$size.png"
done

ls -l "$out"
