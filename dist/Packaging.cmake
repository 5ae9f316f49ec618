# The Debian package: scripts/package.sh configures a build for it and writes
# build-package/package/mosaica_<version>-1_<arch>.deb. Its Depends come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mosaica)
set(CPACK_PACKAGE_VENDOR "The Mosaica developers")
set(CPACK_PACKAGE_CONTACT "The Mosaica developers <mosaica@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer for HTML frame documents")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack puts the summary above this text as the synopsis and indents every line itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Mosaica designs HTML frame documents: you start from one rectangle that
stands for the browser window, split cells into rows and columns, drag
their borders and give each cell its frame attributes. Mosaica writes the
HTML page with its nested FRAMESET and FRAME tags and keeps the design in a
spec file (.spc) that can be opened and edited again.

The package also holds mosaica-export, which turns a spec file into its
page from the command line, and mosaica-import, which makes a spec file of
the frameset of an existing HTML page.")
# The checks that stop a package without Depends or with paths of another prefix.
set(CPACK_MOSAICA_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageChecks.cmake)

# The copyright file and the changelog that every Debian package carries.
set(MOSAICA_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
execute_process(COMMAND date -u -R -d "${MOSAICA_RELEASE_DATE} 00:00:00"
    OUTPUT_VARIABLE MOSAICA_CHANGELOG_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
    ${PROJECT_BINARY_DIR}/dist/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/dist/changelog.Debian.gz
    COMMAND ${MOSAICA_GZIP} -9 -n -f -k ${PROJECT_BINARY_DIR}/dist/changelog.Debian
    DEPENDS ${PROJECT_BINARY_DIR}/dist/changelog.Debian
    COMMENT "Compressing the Debian changelog")
add_custom_target(mosaica_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
    ${PROJECT_BINARY_DIR}/dist/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mosaica)
# The lintian warnings that do not apply to this package, each with its reason.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME mosaica)

# A stripped program still carries the compilers' version strings in .comment, which nothing
# reads at run time; Debian's own packages drop the section, and so does this one (CPack strips,
# then this runs).
install(CODE "set(MOSAICA_OBJCOPY \"${CMAKE_OBJCOPY}\")")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB programs "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/*"
            "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/libexec/mosaica/*")
        foreach(program ${programs})
            execute_process(COMMAND "${MOSAICA_OBJCOPY}" --remove-section=.comment "${program}"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]])

include(CPack)
