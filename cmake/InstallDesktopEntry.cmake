# Writes the desktop entry at install time, when the prefix is known (`cmake --install --prefix` may
# differ from the configured one), so Exec names the installed program itself and works whether or
# not the prefix's bin/ is on PATH. DESTDIR is left out of the path, as a staged install needs.
# Set by the install(CODE) before: ROMP_DESKTOP_TEMPLATE, ROMP_DESKTOP_OUT, ROMP_DESKTOP_BINDIR,
# ROMP_DESKTOP_DESTINATION.
if(IS_ABSOLUTE "${ROMP_DESKTOP_BINDIR}")
  set(program "${ROMP_DESKTOP_BINDIR}/romp")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${ROMP_DESKTOP_BINDIR}/romp")
endif()
set(ROMP_TRY_EXEC "${program}")
# Exec has its own quoting rules; a path that would need escapes falls back to finding romp on PATH.
if(program MATCHES "[\"`$\\\\%\n]")
  message(WARNING "the install path ${program} cannot be written in a desktop entry; it runs \"romp\" from PATH")
  set(ROMP_EXEC "romp")
  set(ROMP_TRY_EXEC "romp")
elseif(program MATCHES " ")
  set(ROMP_EXEC "\"${program}\"")
else()
  set(ROMP_EXEC "${program}")
endif()
configure_file("${ROMP_DESKTOP_TEMPLATE}" "${ROMP_DESKTOP_OUT}" @ONLY)
set(destination "${ROMP_DESKTOP_DESTINATION}")
if(NOT IS_ABSOLUTE "${destination}")
  set(destination "${CMAKE_INSTALL_PREFIX}/${destination}")
endif()
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${ROMP_DESKTOP_OUT}")
