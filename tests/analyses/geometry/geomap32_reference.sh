#!/bin/sh
# Reference values of the map projection tests, from PROJ's cs2cs (Debian proj-bin, PROJ 9.1.1),
# with the same ellipsoid on both sides (no datum shift), printed to 0.1 mm.
#   sh tests/analyses/geometry/geomap32_reference.sh

# utm ELLPS ZONE SOUTH LAT LON: easting and northing in the given zone.
utm() {
    s=""; [ "$3" = 1 ] && s="+south"
    printf "%s %s %s zone %s%s -> " "$1" "$4" "$5" "$2" "$s"
    echo "$5 $4" | cs2cs -f "%.4f" +proj=longlat +ellps=$1 +to +proj=utm +zone=$2 $s +ellps=$1 |
        awk '{print $1, $2}'
}
# rt90 LAT LON: RT90 2.5 gon V as a transverse Mercator on Bessel 1841 (Y easting, X northing).
rt90() {
    printf "rt90 %s %s -> " "$1" "$2"
    echo "$2 $1" | cs2cs -f "%.4f" +proj=longlat +ellps=bessel +to +proj=tmerc +lat_0=0 \
        +lon_0=15.808277777777778 +k=1 +x_0=1500000 +y_0=0 +ellps=bessel | awk '{print $1, $2}'
}

utm WGS84 32 0 59.9139 10.7522
utm WGS84 34 0 59.3293 18.0686
utm WGS84 56 1 -33.8688 151.2093
utm WGS84 23 1 -22.9068 -43.1729
utm WGS84 32 0 60 5
utm WGS84 33 0 78 15
utm WGS84 31 0 78 7
utm WGS84 34 0 60 18
utm WGS84 31 0 0 3
utm intl 32 0 60 5
utm intl 33 0 41.9 12.5
utm intl 33 0 78 20
utm intl 31 0 78 7
utm clrk66 18 0 40.7128 -74.006
utm clrk66 11 0 34.05 -118.25
utm clrk66 31 0 60 5
utm clrk66 18 0 40.5 -73.5
utm GRS80 18 0 45.5 -73.57
utm GRS80 32 0 78 7
utm GRS80 32 0 60 5
utm GRS80 19 1 -54.8 -68.3

rt90 60 18
rt90 59.3293 18.0686
rt90 63 15.808277777777778
rt90 55.6050 13.0038
rt90 67.8558 20.2253
rt90 55 10
rt90 69 24.5
