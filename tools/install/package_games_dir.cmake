# Run by CPack on the staged files before it packs them: the programs of
# usr/bin move to usr/games, where Debian keeps games.
file(GLOB staged_roots LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(root IN LISTS staged_roots)
  if(IS_DIRECTORY "${root}/usr/bin")
    file(RENAME "${root}/usr/bin" "${root}/usr/games")
  endif()
endforeach()
