# A level-sized fight: 30 enemies chasing and attacking the duck and two followers among 200 static boxes.
mallard_bench(combat SOURCES combat.cpp DEPENDS mallard_game)
target_compile_definitions(combat PRIVATE MALLARD_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")
