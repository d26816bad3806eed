# Generates, from the one list of entity classes, the forwarder exports and the export lists
# of the library (ELF version scripts and Windows module-definition files).
# Inputs: CLASS_LIST, OUT_DIR.
file(STRINGS "${CLASS_LIST}" classes)
list(LENGTH classes count)

set(names "")
set(forwarders "")
set(index 0)
set(elf_names "")
set(def_names "")
foreach(name IN LISTS classes)
  string(APPEND names "    \"${name}\",\n")
  string(APPEND forwarders
    "ZORV_EXPORT void ${name}(entvars_t* vars) { fvoForwardEntityClass(${index}, vars); }\n"
    "ZORV_ALIAS(_${name}, ${name})\n")
  string(APPEND elf_names "    ${name};\n    _${name};\n")
  string(APPEND def_names "    ${name}\n    _${name}=${name}\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUT_DIR}/entity_class_names.inc.tmp"
  "// Generated from entity_classes.txt.\n"
  "constexpr int cinEntityClasses = ${count};\n"
  "inline constexpr const char* ctxEntityClassNames[cinEntityClasses] = {\n${names}};\n")
file(WRITE "${OUT_DIR}/entity_forwarder_exports.cpp.tmp"
  "// Generated from entity_classes.txt: one exported forwarder per entity class.\n"
  "#include \"engine/entity_forwarders.h\"\n"
  "#include \"platform/exports.h\"\n\n"
  "${forwarders}")

set(entry_points GetEntityAPI GetNewDLLFunctions Server_GetBlendingInterface)
set(elf_entries "    GiveFnptrsToDll;\n")
set(def_entries "    GiveFnptrsToDll=GiveFnptrsToDll@8 @1\n")
foreach(name IN LISTS entry_points)
  string(APPEND elf_entries "    ${name};\n    _${name};\n")
  string(APPEND def_entries "    ${name}\n    _${name}=${name}\n")
endforeach()
set(dev_entries "ZorvDev_SetClock;ZorvDev_SetRandomSeed")

foreach(form release dev)
  set(elf_extra "")
  set(def_extra "")
  if(form STREQUAL "dev")
    foreach(name IN LISTS dev_entries)
      string(APPEND elf_extra "    ${name};\n")
      string(APPEND def_extra "    ${name}\n")
    endforeach()
  endif()
  file(WRITE "${OUT_DIR}/zorvbot_${form}.map.tmp"
    "{\n  global:\n${elf_entries}${elf_extra}${elf_names}  local:\n    *;\n};\n")
  file(WRITE "${OUT_DIR}/zorvbot_${form}.def.tmp"
    "LIBRARY zorvbot\nSECTIONS\n    \".data\" READ WRITE\nEXPORTS\n${def_entries}${def_extra}${def_names}")
endforeach()

# Rewrite only what changed, so an unchanged list does not rebuild the library.
foreach(out entity_class_names.inc entity_forwarder_exports.cpp zorvbot_release.map
            zorvbot_dev.map zorvbot_release.def zorvbot_dev.def)
  file(COPY_FILE "${OUT_DIR}/${out}.tmp" "${OUT_DIR}/${out}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT_DIR}/${out}.tmp")
endforeach()
