# Loading the level scene "MainScene" from its file headless, until its objects exist.
mallard_bench(load_main_scene SOURCES load_main_scene.cpp DEPENDS mallard_game)
target_compile_definitions(load_main_scene PRIVATE MALLARD_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")
