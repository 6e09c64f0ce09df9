# Front door: `make run` starts the program, `make test` builds and runs every test.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTBUILD := build/test
FUZZBUILD := build/fuzz
# `make fuzz FUZZ_SECONDS=600` also runs every target that long (4 at a time).
FUZZ_SECONDS ?= 0
BENCHBUILD := build/bench

.PHONY: all run run-folder test install package bench fuzz clean

all: $(RELEASE)/noctaris

$(RELEASE)/noctaris: FORCE
	tools/install-deps run
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DNOCTARIS_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(RELEASE) -j $(JOBS)

# `make run` installs the release build into $(RUNPREFIX) and starts it there in $(RUNFOLDER),
# so the program finds its catalogue and name table as an installed program does.
RUNPREFIX ?= $(CURDIR)/build/run
RUNFOLDER ?= $(CURDIR)/run

run: run-folder
	cd $(RUNFOLDER) && $(RUNPREFIX)/bin/noctaris

run-folder: $(RELEASE)/noctaris
	cmake --install $(RELEASE) --prefix $(RUNPREFIX) > /dev/null
	mkdir -p $(RUNFOLDER)

test:
	tools/install-deps test
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DNOCTARIS_SANITIZE=ON
	cmake --build $(TESTBUILD) -j $(JOBS)
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)

fuzz:
	cmake -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTARIS_FUZZ=ON \
	  -DNOCTARIS_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZBUILD) -j $(JOBS)
	if [ "$(FUZZ_SECONDS)" -gt 0 ]; then tools/run_fuzzers $(FUZZBUILD) $(FUZZ_SECONDS); fi

# Benchmarks: a release build with the bench programs; not part of `make test`. Every one
# runs and reports; the target fails afterwards when any missed a goal.
bench:
	cmake -S . -B $(BENCHBUILD) -DCMAKE_BUILD_TYPE=Release -DNOCTARIS_TESTS=OFF -DNOCTARIS_BENCH=ON
	cmake --build $(BENCHBUILD) -j $(JOBS)
	status=0; \
	$(BENCHBUILD)/catalog_search_bench || status=1; \
	$(BENCHBUILD)/tonight_bench || status=1; \
	$(BENCHBUILD)/best_tonight_bench || status=1; \
	$(BENCHBUILD)/sky_chart_bench || status=1; \
	$(BENCHBUILD)/orbit_file_bench || status=1; \
	for screen in menu tonight chart result slew; do \
	  python3 bench/idle_cpu.py $(BENCHBUILD)/noctaris $$screen || status=1; \
	done; \
	python3 bench/clock_lag.py $(BENCHBUILD)/noctaris || status=1; \
	exit $$status

install: $(RELEASE)/noctaris
	cmake --install $(RELEASE) --prefix $(PREFIX)

# A Debian package of the release build (installs under /usr, hardened with dpkg-buildflags,
# stripped), left in build/.
PACKAGEBUILD := build/package
package:
	tools/install-deps package
	tools/build-package $(PACKAGEBUILD) build $(JOBS)

clean:
	rm -rf build

FORCE:
