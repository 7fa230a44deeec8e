# The README's two commands are `make run` and `make test`; plain `make`
# builds the app, the tools and the package content into build/.
JOBS ?= $(shell nproc)
BUILD := build
SAN_BUILD := build/san
TSAN_BUILD := build/tsan
# The unit tests whose code runs threads (texture loads, HTTP, the dictionary
# copy and other background work, stop signals, sheet saving, a save waiting
# for another connection, a backup while sheets are saved); the scenarios
# run them all in the real program (the kill test in its scene host), with the
# tools some scenarios check, back up or restore the stored records with.
TSAN_TESTS := engine_core_test engine_services_http_test engine_services_files_test engine_services_application_test \
  write_tests store_tests quillora_db_tool_test
TSAN_TARGETS := quillora write_scene_host quillora-sheet-check quillora-review quillora-db $(TSAN_TESTS)
TSAN_FLAGS := -fsanitize=thread -fno-omit-frame-pointer
CMAKE_FLAGS ?=
# Ninja when it is there (scripts/setup installs it): an unchanged build then
# costs a fraction of a second, where make's per-target recursion takes seconds.
GENERATOR = $$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# ctest through a wrapper: under CI=true a skipped test fails the run.
RUN_CTEST := $(CURDIR)/scripts/run-ctest

.PHONY: all setup configure run test unit-san unit-tsan fuzz-smoke clean install uninstall deb

all: configure
	cmake --build $(BUILD) -j $(JOBS)

setup:
	@scripts/setup

configure: setup
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake $(GENERATOR) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS); fi

# A real window when a display is there, otherwise the headless tour that
# writes screenshots into build/tour/.
run: all
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/quillora --package $(BUILD)/package; \
	else \
	  echo "No display: taking the headless tour of the app..."; \
	  $(BUILD)/quillora --headless --package $(BUILD)/package --data $(BUILD)/tour-data --shots $(BUILD)/tour; \
	fi

# Everything: the full suite on the normal build, then the unit tests and
# short fuzz runs under ASan+UBSan (clang) in build/san, then the threaded
# tests and the scenarios under ThreadSanitizer in build/tsan.
test: all
	cd $(BUILD) && $(RUN_CTEST) --output-on-failure -j $(JOBS)
	$(MAKE) unit-san
	$(MAKE) unit-tsan

unit-san: setup
	@if [ ! -f $(SAN_BUILD)/CMakeCache.txt ]; then \
	  CC=clang CXX=clang++ cmake $(GENERATOR) -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	    -DQUILLORA_SANITIZE=ON -DQUILLORA_FUZZ=ON -DQUILLORA_PACKAGE=OFF \
	    -DQUILLORA_PACKAGE_DIR=$(CURDIR)/$(BUILD)/package $(CMAKE_FLAGS); fi
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && $(RUN_CTEST) --output-on-failure -j $(JOBS) -L 'unit|fuzz'

# Only what the threaded tests need is built; any race report fails the run.
unit-tsan: setup
	@if [ ! -f $(TSAN_BUILD)/CMakeCache.txt ]; then \
	  CC=clang CXX=clang++ cmake $(GENERATOR) -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQUILLORA_PACKAGE=OFF -DQUILLORA_BENCH=OFF -DQUILLORA_PACKAGE_DIR=$(CURDIR)/$(BUILD)/package \
	    "-DCMAKE_C_FLAGS=$(TSAN_FLAGS)" "-DCMAKE_CXX_FLAGS=$(TSAN_FLAGS)" \
	    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" $(CMAKE_FLAGS); fi
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TARGETS)
	set -e; export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"; \
	  for test in $(TSAN_TESTS); do $(TSAN_BUILD)/tests/$$test --gtest_brief=1; done; \
	  cd $(TSAN_BUILD) && $(RUN_CTEST) --output-on-failure -j $(JOBS) -L scenario

# make install [PREFIX=/usr/local] [DESTDIR=/staging]: the program, its tools,
# the package content, menu entry, icons, metainfo and manual page. The
# installed program finds its content from its own folder, so PREFIX can be
# anything. make uninstall removes what the last install listed in
# build/install_manifest.txt (give the same DESTDIR).
PREFIX ?= /usr/local
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

# A Debian package in build/ (its library dependencies computed by dpkg-shlibdeps).
deb: all
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
