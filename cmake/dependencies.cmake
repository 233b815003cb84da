# tools/setup installs all of these.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

find_package(benchmark REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Nettle REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(Secret REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(Utf8proc REQUIRED IMPORTED_TARGET libutf8proc)
pkg_check_modules(Vorbis REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(VorbisEncoder REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)

# The typeface and the instruments the content is made with.
find_file(SORVANE_FONT LXGWWenKai-Bold.ttf REQUIRED PATHS /usr/share/fonts
          PATH_SUFFIXES truetype/lxgw-wenkai lxgw-wenkai TTF)
find_file(SORVANE_SOUND_FONT FluidR3_GM.sf2 REQUIRED PATHS /usr/share/sounds/sf2 /usr/share/soundfonts)
