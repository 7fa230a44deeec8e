# The README's two commands are `make run` and `make test`; plain `make`
# builds the app, the tools and the package content into build/.
JOBS ?= $(shell nproc)
BUILD := build
SAN_BUILD := build/san
CMAKE_FLAGS ?=

.PHONY: all setup configure run test unit-san fuzz-smoke clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

setup:
	@scripts/setup

configure: setup
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS); fi

# A real window when a display is there, otherwise the headless tour that
# writes screenshots into build/tour/.
run: all
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/quillora --package $(BUILD)/package; \
	else \
	  echo "no display: running the headless tour, screenshots in $(BUILD)/tour/"; \
	  $(BUILD)/quillora --headless --package $(BUILD)/package --data $(BUILD)/tour-data --shots $(BUILD)/tour; \
	fi

# Everything: the full suite on the normal build, then the unit tests and
# short fuzz runs under ASan+UBSan (clang) in build/san.
test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) unit-san

unit-san: setup
	@if [ ! -f $(SAN_BUILD)/CMakeCache.txt ]; then \
	  CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	    -DQUILLORA_SANITIZE=ON -DQUILLORA_FUZZ=ON -DQUILLORA_PACKAGE=OFF \
	    -DQUILLORA_PACKAGE_DIR=$(CURDIR)/$(BUILD)/package $(CMAKE_FLAGS); fi
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L 'unit|fuzz'

clean:
	rm -rf $(BUILD)
