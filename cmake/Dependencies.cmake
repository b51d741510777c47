# Everything comes from the system; tools/packages.txt names the Debian packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)

pkg_check_modules(CoreLibraries REQUIRED IMPORTED_TARGET libcrypto zlib libpcre2-8)
pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image libpng glesv2 openal freetype2 libcurl libzip sqlite3)
