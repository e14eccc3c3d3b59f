# The Debian package: cpack -G DEB in the build directory makes wendrix_VERSION_ARCH.deb,
# its dependencies read off the programs by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME wendrix)
set(CPACK_PACKAGE_VENDOR "TORVEL Dururavivo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "replace a text in many web pages at once")
set(CPACK_PACKAGE_DESCRIPTION
    "Wendrix updates many web pages at once. In one directory, and if asked in its\n"
    "sub-directories down to a chosen depth, it rewrites every .htm and .html page line\n"
    "by line, replacing a search text, typically an old web address, by a replacement\n")
if(TARGET wendrix)
    list(APPEND CPACK_PACKAGE_DESCRIPTION
        "text. The window wendrix and the terminal front end wendrix-cli do the same work.")
else()
    list(APPEND CPACK_PACKAGE_DESCRIPTION
        "text. This build has the terminal front end wendrix-cli alone, without the window.")
endif()
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TORVEL Dururavivo <wendrix@dururavivo.nl>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${WENDRIX_WEB_SERVER_BASE}/TORVEL")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# F1 and the credits menu hand files and addresses to the desktop's opener.
if(TARGET wendrix)
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()

include(CPack)
