# Install rules of the two programs and the Debian packages CPack makes from
# them (scripts/package): `izleme`, the client with its desktop data, and
# `merkez-sim`, the reference central server for trainers and installers.
# Dependencies come from dpkg-shlibdeps; the version from cmake/Version.cmake.

set(IZLEME_PACKAGE_MAINTAINER "izleme developers <izleme@example.net>"
    CACHE STRING "Maintainer field of the Debian packages (name <address>)")

install(TARGETS izleme RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT client)
install(TARGETS merkez-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sim)
install(FILES sim/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/merkez-sim COMPONENT sim)
install(FILES sim/scenarios/demo.json DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/merkez-sim/examples COMPONENT sim)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME izleme)
set(CPACK_PACKAGE_VENDOR "izleme developers")
set(CPACK_PACKAGE_VERSION "${IZLEME_PACKAGE_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories 0755 whatever the umask of the one who builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client sim)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${IZLEME_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME izleme)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION utils)
# The system's trusted authorities, against which an encrypted link checks the server.
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS ca-certificates)
set(CPACK_DEBIAN_CLIENT_DESCRIPTION "remote supervision of electrical installations
izleme is the operator's desktop client, with a Turkish user interface, for
the remote supervision of electrical installations. It logs in to a central
server and shows what compensation relays, network analyzers, over-current
relays and electricity meters report: live values, capacitor stages,
harmonics, energy totals, meter indexes and reactive energy ratios with their
penalty classes. The operator can switch stages and write relay settings.")

set(CPACK_DEBIAN_SIM_PACKAGE_NAME merkez-sim)
set(CPACK_DEBIAN_SIM_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SIM_DESCRIPTION "reference central server for the izleme client
merkez-sim serves accounts, device lists and messages to the izleme client
and simulates its field devices (compensation relays, over-current relays
and electricity meters) with values that behave like a real plant. Trainers
and installers use it to show and try the client without field devices.")

include(CPack)
