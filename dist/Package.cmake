# CPack, for systems other than Debian and Ubuntu, whose packages are built from debian/ at
# the top: cpack in the build directory makes an archive of the installed tree
# (wendrix-VERSION-Linux.tar.gz); cpack -G RPM and others take the same settings.
set(CPACK_PACKAGE_NAME wendrix)
set(CPACK_PACKAGE_VENDOR "TORVEL Dururavivo")
set(CPACK_PACKAGE_CONTACT "TORVEL Dururavivo <wendrix@dururavivo.nl>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${WENDRIX_HOMEPAGE})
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
set(CPACK_GENERATOR TGZ)

include(CPack)
