# Checks find.h's refusals (refusals.cmake reads them), and that each has
# compile-fail cases. Called by CTest with cmake -P and these variables:
#   HEADER   find.h
#   COVERED  the refusals that have cases, separated by commas

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/refusals.cmake")
read_refusals("${HEADER}")
string(REPLACE "," ";" covered "${COVERED}")
check_refusals_covered("${covered}")
