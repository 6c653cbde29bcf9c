# make [all] | run | test | sanitize (asan, tsan) | cuda | bench | fuzz | lint | format | tidy | packages | clean
#
#   COMPONENTS="fits json"   only these components and what they need
#   ONLY="colon filter/"     of the GPU library, only the files whose paths match one of these
#   JOBS=2                   at most this many compilers or tests at once
#   FUZZ_SECONDS=30          how long each fuzz target runs

COMPONENTS ?=
ONLY ?=
JOBS ?= $(shell nproc)

empty :=
space := $(empty) $(empty)
labels = $(if $(COMPONENTS),-L '^($(subst $(space),|,$(strip $(COMPONENTS))))$$')

# $(call build,PRESET,KINDS): builds those kinds of target (see cmake/Components.cmake) of the components.
define build
	@test -f build/$(1)/build.ninja && grep -qxF 'VX_ONLY:STRING=$(strip $(ONLY))' build/$(1)/CMakeCache.txt || \
	  cmake --preset $(1) --log-level=WARNING '-DVX_ONLY:STRING=$(strip $(ONLY))'
	@cmake --build build/$(1) -j $(JOBS) --target \
	  $(foreach component,$(or $(COMPONENTS),every),$(addprefix $(component).,$(2)))
endef

# $(call check,PRESET): runs the components' tests.
check = @ctest --test-dir build/$(1) -j $(JOBS) --output-on-failure $(labels)

export UBSAN_OPTIONS ?= print_stacktrace=1
export TSAN_OPTIONS ?= halt_on_error=1

.PHONY: all run test sanitize asan tsan cuda bench fuzz lint format tidy packages clean
.NOTPARALLEL:

all: packages
	$(call build,release,libs tests examples bench)
	$(if $(COMPONENTS),,@cmake --build build/release -j $(JOBS))

run: packages
	$(call build,release,libs examples)
	@bash cmake/run.sh examples build/release $(COMPONENTS)

test: all
	$(call check,release) --no-tests=error

sanitize: asan tsan

asan: packages
	$(call build,asan,tests)
	$(call check,asan) --no-tests=error

tsan: packages
	$(call build,tsan,threads)
	$(call check,tsan)

cuda: override COMPONENTS := gpukernels device
cuda: packages
	$(call build,cuda,libs tests examples)
	$(call check,cuda)
	$(call build,release,libs)
	@bash cmake/compare_exports.sh $(foreach preset,release cuda,build/$(preset)/bin/archx64/libgpukernels.so)

bench: packages
	$(call build,release,bench)
	@bash cmake/run.sh bench build/release $(COMPONENTS)

fuzz: packages
	$(call build,fuzz,fuzz)
	@bash cmake/run.sh fuzz build/fuzz $(COMPONENTS)

lint: packages
	@bash cmake/lint.sh check $(COMPONENTS)

format: packages
	@bash cmake/lint.sh format $(COMPONENTS)

tidy: packages
	$(call build,release,libs tests examples bench)
	@bash cmake/tidy.sh build/release $(JOBS) $(COMPONENTS)

packages:
	@bash cmake/install_packages.sh

clean:
	rm -rf build
