from typing import Any, Callable, Dict, List, Mapping, Optional, Sequence, Tuple, Union

import numpy as np

from . import feeds as feeds
from ._errors import DesignError as DesignError, PhysicsWarning as PhysicsWarning

__version__: str

def design(focal: float, diameter: float, sub_diameter: float, fd: float, unit: str = ...,
           geometry: str = ...) -> Design: ...

class Design:
    unit: str
    geometry: str
    dimensions: Dict[str, float]
    dimension_labels: Dict[str, str]
    @property
    def feed_height(self) -> float: ...
    @property
    def feed_rim_angle_deg(self) -> float: ...
    def sub_profile(self, n: int = ...) -> np.ndarray: ...
    def main_profile(self, n: int = ...) -> np.ndarray: ...
    def go_mapping(self, angles_deg: Sequence[float]) -> Tuple[np.ndarray, np.ndarray]: ...
    def write_package(self, machining: Optional[Sequence[Any]] = ..., sub_table: Optional[Sequence[Any]] = ...,
                      main_table: Optional[Sequence[Any]] = ..., sub_tor: Optional[Sequence[Any]] = ...,
                      main_tor: Optional[Sequence[Any]] = ...) -> None: ...
    def write_cad(self, step: Optional[str] = ..., stl: Optional[str] = ..., thickness: float = ...,
                  with_extension: bool = ..., stl_tolerance: Optional[float] = ...,
                  main_hole_radius: Optional[float] = ..., limits: bool = ...) -> None: ...
    def evaluate(self, frequency_ghz: Optional[float] = ..., feed: Optional[feeds.Feed] = ..., po: bool = ...,
                 po_density: Optional[float] = ..., frequencies: Optional[Sequence[float]] = ...,
                 surface_rms: Union[float, Sequence[float], None] = ..., struts: Optional[Sequence[float]] = ...,
                 alignment: Optional[Mapping[str, float]] = ..., tolerance: Optional[Tuple[str, Sequence[float]]] = ...,
                 main_hole_radius: Optional[float] = ..., po_blockage: bool = ..., threads: int = ...,
                 limits: bool = ..., progress: Optional[Callable[[int, int], None]] = ...,
                 shape: Optional[str] = ...) -> Result: ...

class Result:
    warnings: List[Tuple[str, str]]
    @property
    def figures(self) -> Dict[str, Any]: ...
    @property
    def curves(self) -> Dict[str, np.ndarray]: ...
    @property
    def budget(self) -> Optional[Dict[str, Any]]: ...
    def to_json(self) -> str: ...
    def __getattr__(self, name: str) -> Any: ...

def trade_study(focal: float, diameter: float, sub_diameters: Sequence[float], fd_entries: Sequence[float],
                unit: str = ..., frequency_ghz: Optional[float] = ..., feed_level: float = ...,
                geometry: str = ...) -> Any: ...
