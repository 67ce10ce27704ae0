"""Shared helpers of the asset generators in scripts/make_*.py (standard library only)."""
