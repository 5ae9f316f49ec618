# Run by CPack after it has installed the files and before it makes the package: a package that
# would name the wrong paths or carry no Depends stops here with the reason.
if(NOT CPACK_MOSAICA_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
    message(FATAL_ERROR "This build was configured for ${CPACK_MOSAICA_INSTALL_PREFIX}, but the "
        "package installs into ${CPACK_PACKAGING_INSTALL_PREFIX}, so its manual page would name "
        "the wrong place of the help file. Build the package with scripts/package.sh, which "
        "configures -DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX}.")
endif()
# Without these, CPack would only say so and make a package without Depends.
foreach(tool dpkg-shlibdeps file)
    find_program(MOSAICA_HAS_${tool} ${tool})
    if(NOT MOSAICA_HAS_${tool})
        message(FATAL_ERROR "${tool} is missing, and without it the package would have no "
            "Depends. scripts/install-deps.sh package installs it (scripts/package.sh runs that).")
    endif()
endforeach()
