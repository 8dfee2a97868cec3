#!/usr/bin/perl
# Finds the nearest sheep or cow in a screenshot of the plain by day, for
# the recorder's hunt: the sheep's wool, the chicken's feathers and the cow's
# patches are the only near-white things out on the plain (the grass is
# yellow-green, sand yellow, the sky blue; the chest's lock, the TNT's
# band and the bed's pillow lie by the spawn, where the hunt does not
# start). The crosshair, the item in hand and the status bar are left out.
#
#   mob_in_view.pl SHOT.png [TOP]
#       prints "X Y N": the middle of the biggest white patch from row TOP
#       (default 384: the horizon when the view is level) down to the
#       status bar, and its size in pixels; nothing when there is none.
use strict;
use warnings;

my ($shot, $top) = @ARGV;
$top = 384 unless defined $top;
$top = 0 if $top < 0;
$top = 600 if $top > 600;
my ($w, $h) = (1024, 670 - $top);    # the rows down to above the status bar
open(my $in, '-|', 'convert', $shot, '-crop', "${w}x$h+0+$top", '+repage', '-depth', '8', 'rgb:-') or die "convert: $!";
binmode $in;
local $/;
my $data = <$in>;
close $in;
exit 0 unless defined $data && length($data) == $w * $h * 3;

# Every fourth pixel of every fourth row: the white ones marked on a grid,
# joined into patches (neighbours, a cell apart at most: a cow's patches
# are one cow), the biggest taken. The chicken is left alone: the sword
# kills it with one blow, and a hit should leave the mob to be seen hurt.
# Its feet and beak are orange, beside its white; the sheep's legs are
# beige, the cow's brown.
my ($step, $gw, $gh) = (4, $w / 4, int(($h + 3) / 4));
my (@white, @orange);
for (my $y = 0; $y < $h; $y += $step) {
    my $row = $y * $w * 3;
    for (my $x = 0; $x < $w; $x += $step) {
        next if $x >= 500 && $x <= 524 && $y + $top >= 356 && $y + $top <= 380;    # the crosshair
        next if $x >= 860 && $y + $top >= 470;                 # the item in hand
        my $cell = $y / $step * $gw + $x / $step;
        my ($r, $g, $b) = unpack('C3', substr($data, $row + 3 * $x, 3));
        # Near white, shaded sides too; the sky at the horizon (pale but
        # blue) and sand (pale but yellow) are not.
        if ($r > 170 && $g > 170 && $b > 160 && abs($r - $b) < 30 && abs($g - $b) < 30) {
            $white[$cell] = 1;
            next;
        }
        # Orange anywhere in the cell (a chicken's foot is thin).
        for my $k (0, 2) {
            next if $y + $k >= $h;
            for my $j (0, 2) {
                my ($r2, $g2, $b2) = unpack('C3', substr($data, ($y + $k) * $w * 3 + 3 * ($x + $j), 3));
                $orange[$cell] = 1 if $r2 > 170 && $g2 > 90 && $g2 < 180 && $b2 < 80;
            }
        }
    }
}
my @seen;
my ($bestn, $bx, $by) = (0, 0, 0);
for my $start (0 .. $gw * $gh - 1) {
    next unless $white[$start] && !$seen[$start];
    my ($n, $sx, $sy, @todo) = (0, 0, 0, $start);
    my ($x0, $x1, $y0, $y1) = ($gw, -1, $gh, -1);
    $seen[$start] = 1;
    while (@todo) {
        my $c = pop @todo;
        my ($cx, $cy) = ($c % $gw, int($c / $gw));
        $n++; $sx += $cx; $sy += $cy;
        $x0 = $cx if $cx < $x0; $x1 = $cx if $cx > $x1;
        $y0 = $cy if $cy < $y0; $y1 = $cy if $cy > $y1;
        for my $dy (-2 .. 2) {
            for my $dx (-2 .. 2) {
                my ($nx, $ny) = ($cx + $dx, $cy + $dy);
                next if $nx < 0 || $ny < 0 || $nx >= $gw || $ny >= $gh;
                my $k = $ny * $gw + $nx;
                next unless $white[$k] && !$seen[$k];
                $seen[$k] = 1;
                push @todo, $k;
            }
        }
    }
    next if $n <= $bestn;
    # Orange about the patch, a little wider and lower than it: a chicken.
    my $chicken = 0;
    for my $cy ($y0 - 2 .. $y1 + 4) {
        for my $cx ($x0 - 3 .. $x1 + 3) {
            next if $cx < 0 || $cy < 0 || $cx >= $gw || $cy >= $gh;
            $chicken = 1 if $orange[$cy * $gw + $cx];
        }
    }
    ($bestn, $bx, $by) = ($n, $sx / $n, $sy / $n) unless $chicken;
}
exit 0 if $bestn < 2;    # a stray pixel is no mob
printf "%d %d %d\n", $step * $bx, $top + $step * $by, $step * $step * $bestn;
