# Installs the build into PREFIJO and checks the files a desktop and a shell
# look for, and that both programs run from there.
file(REMOVE_RECURSE ${PREFIJO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${COMPILACION} --prefix ${PREFIJO}
                RESULT_VARIABLE estado OUTPUT_QUIET)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "cmake --install falló: ${estado}")
endif()

foreach(programa bin/Modelos bin/modelos-cli)
  if(NOT EXISTS ${PREFIJO}/${programa} OR IS_DIRECTORY ${PREFIJO}/${programa})
    message(FATAL_ERROR "falta ${programa}")
  endif()
endforeach()
foreach(fichero share/applications/modelos.desktop
                share/icons/hicolor/scalable/apps/modelos.svg
                share/man/man1/modelos-cli.1.gz
                share/man/man1/Modelos.1.gz
                share/doc/modelos/copyright
                share/doc/modelos/changelog.gz)
  if(NOT EXISTS ${PREFIJO}/${fichero})
    message(FATAL_ERROR "falta ${fichero}")
  endif()
endforeach()

# The desktop entry: Spanish name and comment, the program, the icon, the menu.
file(STRINGS ${PREFIJO}/share/applications/modelos.desktop entrada ENCODING UTF-8)
foreach(linea "Type=Application" "Name=Modelos de Hacienda" "Exec=Modelos" "Icon=modelos"
              "Categories=Office;Finance;")
  list(FIND entrada "${linea}" posicion)
  if(posicion EQUAL -1)
    message(FATAL_ERROR "modelos.desktop no tiene la línea ${linea}")
  endif()
endforeach()
list(FILTER entrada INCLUDE REGEX "^Comment=Escribe los ficheros de los modelos")
if(NOT entrada)
  message(FATAL_ERROR "modelos.desktop no tiene su comentario en español")
endif()
find_program(VALIDA desktop-file-validate)
if(VALIDA)
  execute_process(COMMAND ${VALIDA} ${PREFIJO}/share/applications/modelos.desktop
                  RESULT_VARIABLE estado)
  if(NOT estado EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rechaza modelos.desktop")
  endif()
endif()

# Help and version print and end, with no screen to open a window on.
function(ejecuta esperado)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM ${ARGN}
                  RESULT_VARIABLE estado OUTPUT_VARIABLE salida ERROR_VARIABLE errores
                  TIMEOUT 20)
  if(NOT estado EQUAL 0 OR NOT salida MATCHES "${esperado}")
    message(FATAL_ERROR "${ARGN}: estado ${estado}\n${salida}${errores}")
  endif()
endfunction()
ejecuta("^modelos-cli ${VERSION}\n$" ${PREFIJO}/bin/modelos-cli --version)
ejecuta("^Modelos ${VERSION}\n$" ${PREFIJO}/bin/Modelos --version)
ejecuta("^Uso: Modelos" ${PREFIJO}/bin/Modelos --help)
ejecuta("Uso: modelos-cli exportar" ${PREFIJO}/bin/modelos-cli exportar --help)
