# FreeXL reads the Excel workbooks (.xls) that File > Open hands to the Excel import
# (Debian package libfreexl-dev, installed by scripts/setup). Included after vorn_app exists.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
target_link_libraries(vorn_app PUBLIC PkgConfig::FREEXL)
