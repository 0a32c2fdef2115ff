#!/bin/sh
# Reference values of the coordinate conversion tests, from PROJ's cs2cs (PROJ 9.1.1, Debian
# proj-bin), the same ellipsoid on both sides of every call (the conversion makes no datum
# shift).
#   sh tests/analyses/geometry/coordtrans_reference.sh

# 60 N 18 E to UTM-WGS84 zone 34 and to RT90 (Bessel 1841).
echo "18 60" | cs2cs -f "%.4f" +proj=longlat +ellps=WGS84 +to +proj=utm +zone=34 +ellps=WGS84
echo "18 60" | cs2cs -f "%.4f" +proj=longlat +ellps=bessel +to +proj=tmerc +lat_0=0 \
    +lon_0=15.808277777777778 +k=1 +x_0=1500000 +y_0=0 +ellps=bessel
# UTM-WGS84 easting 500000, northing 6000000, zone 33 south, to latitude and longitude ...
echo "500000 6000000" | cs2cs -f "%.10f" +proj=utm +zone=33 +south +ellps=WGS84 \
    +to +proj=longlat +ellps=WGS84
# ... and that latitude and longitude to UTM-ED50 (International 1924), zone 33 south.
echo "15 -36.1447180988" | cs2cs -f "%.4f" +proj=longlat +ellps=intl \
    +to +proj=utm +zone=33 +south +ellps=intl
# Sydney to UTM-NAD83 (GRS 80), zone 56 south.
echo "151.2093 -33.8688" | cs2cs -f "%.4f" +proj=longlat +ellps=GRS80 \
    +to +proj=utm +zone=56 +south +ellps=GRS80
# A row read as zone 32 south (the zone cell -32.7).
echo "600000 6650000" | cs2cs -f "%.9f" +proj=utm +zone=32 +south +ellps=WGS84 \
    +to +proj=longlat +ellps=WGS84
