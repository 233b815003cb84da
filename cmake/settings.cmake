# What differs from one release to the next. Set with -D<name>=<value>; code reads them from "build_settings.h".
set(SORVANE_SERVER "127.0.0.1:8702" CACHE STRING "HOST:PORT of the game service and the update server")
set(SORVANE_TCP_KEY "Sv7qLm2x" CACHE STRING "The DES key of the TCP transport: eight characters")
set(SORVANE_TCP_VECTOR "jH4nRw9c" CACHE STRING "The initialisation vector of the TCP transport: eight characters")
set(SORVANE_STORE_PAGE "" CACHE STRING "The web address of the store page that the level-35 gift opens; empty for none")
set(SORVANE_CONTENT_VERSION "" CACHE STRING "The Version of the manifest; empty to let it rise whenever a bundle changes")
set(SORVANE_ASSET_CACHE ${PROJECT_SOURCE_DIR}/build/asset-cache CACHE PATH "Rendered assets, shared by all presets")

set(SORVANE_MODULE_KEY "" CACHE FILEPATH
    "The seed of the key pair that signs the game module; empty to make one in the build folder. Never commit it.")
set(SORVANE_AD_APP_ID "5180422" CACHE STRING "The application id of the first advert network")
set(SORVANE_AD_APP_NAME "Sorvane" CACHE STRING "The application name given to the first advert network")
set(SORVANE_AD_PLACEMENT "948612305" CACHE STRING "The placement of the rewarded video of the first advert network")
set(SORVANE_VIDEO_APP_ID "1203915427" CACHE STRING "The application id of the second advert network")
set(SORVANE_VIDEO_PLACEMENT "7061287716" CACHE STRING "The placement of the rewarded video of the second network")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${PROJECT_BINARY_DIR}/generated/build_settings.h)
