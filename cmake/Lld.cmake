# lld links in about half the CPU time of the default linker (a third for the sanitized programs,
# which are hundreds of megabytes); the default linker serves where lld is missing. Included by
# the game's build and by the fuzz targets' own.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VARNEL_HAVE_LLD)
if(VARNEL_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
